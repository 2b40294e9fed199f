/*
 * Folds characters and reduces words and texts to the forms that matching compares.
 * `TryMapCharacter` decides what each UTF-16 unit stands for, and entries and texts both go
 * through it, so a change there affects both sides alike. `NormalizePattern` derives the forms of
 * a list entry, `NormalizeInput` turns a text into letters with a record of where each one came
 * from, and `StrictRangeEquals` compares a piece of source with an entry's strict form.
 */
#include "player_data/word_filter/normalization.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/text.h"

namespace QRX::Tools::Censorship {

using namespace engine;

namespace {

// Shared by `NormalizePattern` and `StrictRangeEquals`, which have to cut runs at the same length
// for their results to agree.
constexpr int LongestStrictRun = 2;

char16_t FromFullWidth(char16_t character) {
    constexpr char16_t firstForm = 0xFF01, lastForm = 0xFF5E, ideographicSpace = 0x3000;
    // The full-width forms stand in the same order as ASCII from '!' on. 0xFF21 is 0x20 past the
    // first form, and 0x21 + 0x20 gives 0x41, 'A'.
    if (character >= firstForm && character <= lastForm) return character - firstForm + u'!';
    return character == ideographicSpace ? u' ' : character;
}

/// The Latin letter that a sign, a digit or a Cyrillic letter passes for; 0 when there is none.
char16_t LookAlike(char16_t character) {
    // clang-format off
    switch (character) {
        case u'$': case u'5':                                  return u's';
        case u'0': case u'О': case u'о':                       return u'o';
        case u'1': case u'|':                                  return u'i';
        case u'3': case u'Ё': case u'Е': case u'е': case u'ё': return u'e';
        case u'4': case u'@': case u'А': case u'а':            return u'a';
        case u'7': case u'Т': case u'т':                       return u't';
        case u'К': case u'к':                                  return u'k';
        case u'Р': case u'р':                                  return u'p';
        case u'С': case u'с':                                  return u'c';
        case u'У': case u'у':                                  return u'y';
        case u'Х': case u'х':                                  return u'x';
        default:                                               return 0;
    }
    // clang-format on
}

/// Calls `visit(letter, placeInRun)` for each letter, counting from 1. A separator ends a run.
template <class Visitor>
void ForEachLetter(std::u16string_view text, Visitor visit) {
    // A separator maps to letter 0, which differs from any real letter. In "l-l" it resets the
    // count, so both letters are first in their run.
    char16_t previous = 0;
    int placeInRun = 0;
    for (const char16_t character : text) {
        const MappedCharacter mapped = TryMapCharacter(character);
        placeInRun = mapped.letter == previous ? placeInRun + 1 : 1;
        previous = mapped.letter;
        if (mapped.Matchable()) visit(mapped.letter, placeInRun);
    }
}

}  // namespace

MappedCharacter TryMapCharacter(char16_t character) {
    // Unfolded first, so that a full-width '5' also reaches the look-alike table.
    character = FromFullWidth(character);
    // Comes before the letter test, which would keep '5' as a digit, and before lowercasing, which
    // is why the table lists Cyrillic letters in both cases. '$', '@' and '|' count as letters
    // through this line.
    if (const char16_t latin = LookAlike(character)) return {.letter = latin};
    if (IsLetter(character) || IsMark(character) || IsNumber(character) || IsSurrogate(character)) {
        return {.letter = static_cast<char16_t>(ToLower(character))};
    }
    // The gap is never None here, since `Matchable` takes None to mean a letter.
    return {.gap =
                IsWhiteSpace(character) ? CensorGapKind::Whitespace : CensorGapKind::Punctuation};
}

bool IsVowel(char16_t letter) {
    return std::u16string_view(u"aeiouy").find(letter) != std::u16string_view::npos;
}

PatternNormalization NormalizePattern(std::string_view entry) {
    PatternNormalization forms;
    ForEachLetter(ToUtf16(entry), [&](char16_t letter, int placeInRun) {
        ++forms.canonicalLength;
        if (placeInRun <= LongestStrictRun) forms.strict += letter;
        if (placeInRun == 1) {
            // A third or later repeat finds its letter already listed, so each doubled letter is
            // listed once.
            forms.collapsed += letter;
        } else if (forms.requiredDoubles.find(letter) == std::u16string::npos) {
            forms.requiredDoubles += letter;
        }
    });
    // An entry made of nothing but separators, such as "--", ends up here.
    if (forms.collapsed.empty()) {
        throw std::runtime_error(
            fmt::format("Censorship entry '{}' has no matchable characters.", entry));
    }
    return forms;
}

std::u16string NormalizeEntryForValidation(const PatternNormalization& entry,
                                           CensorGroupKind kind) {
    // The NUL keeps the two forms apart within one key. It is appended as a single character; as a
    // string literal it would end the string at once and add nothing.
    return kind == CensorGroupKind::Allow ? entry.strict : entry.collapsed + u'\0' + entry.strict;
}

int NormalizeInput(std::string_view text, CensorWorkspace& workspace) {
    // `clear` keeps the capacity, so a workspace that has held a longer text need not allocate.
    workspace.source.clear();
    workspace.normalized.clear();
    workspace.runs.clear();
    workspace.EnsureTextCapacity(static_cast<int>(Utf16Length(text)));
    AppendUtf16(workspace.source, text);

    // The strongest separator since the last letter. In "He-l l.o" the "l" run covers 3 to 5 with
    // a count of 2, punctuation before it and whitespace within, and the "o" has punctuation
    // before it.
    CensorGapKind gap = CensorGapKind::None;
    for (int index = 0; index < std::ssize(workspace.source); ++index) {
        const MappedCharacter mapped = TryMapCharacter(workspace.source[index]);
        if (!mapped.Matchable()) {
            // Separators ahead of the first letter are dropped, so the first run has no gap before
            // it.
            if (!workspace.runs.empty()) gap = std::max(gap, mapped.gap);
            continue;
        }
        // False while `normalized` is empty, so `runs.back()` always has a run to return. Both
        // branches keep the two lists equally long.
        if (workspace.normalized.ends_with(mapped.letter)) {
            CensorRun& run = workspace.runs.back();
            run.sourceLast = index;
            ++run.repeatCount;
            run.gapWithin = std::max(run.gapWithin, gap);
        } else {
            workspace.normalized += mapped.letter;
            workspace.runs.push_back({.sourceFirst = index,
                                      .sourceLast = index,
                                      .repeatCount = 1,
                                      .gapBefore = gap,
                                      .gapWithin = CensorGapKind::None});
        }
        gap = CensorGapKind::None;
    }
    return static_cast<int>(workspace.normalized.size());
}

bool StrictRangeEquals(std::u16string_view range, std::u16string_view expected) {
    bool equal = true;
    ForEachLetter(range, [&](char16_t letter, int placeInRun) {
        if (placeInRun > LongestStrictRun) return;
        // `starts_with` is false on an empty view, so a letter too many fails here and
        // `remove_prefix` is never called with nothing left.
        equal = equal && expected.starts_with(letter);
        if (equal) expected.remove_prefix(1);
    });
    // What is left of `expected` means that the range was too short.
    return equal && expected.empty();
}

}  // namespace QRX::Tools::Censorship
