/*
 * Compiles a collection of word groups into the tables that queries read. `BuildData` goes through
 * the groups in order, checks and records each one, and files its words under the block or the
 * allow entries. An automaton is then built over each of the two lists. Any fault throws, so a
 * caller never gets half a result.
 */
#include "player_data/word_filter/compiled_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/text.h"

namespace QRX::Tools::Censorship {

using namespace engine;

namespace {

// `fmt::format_string` lets the compiler check each message against its arguments.
template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> message, Args&&... args) {
    throw std::runtime_error(fmt::format(message, std::forward<Args>(args)...));
}

void ValidateIdentifier(std::string_view value, std::string_view label, std::string_view asset) {
    if (value.empty()) Fail("Censorship {} is missing on '{}'.", label, asset);
    if (value.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789._-") != value.npos) {
        Fail(
            "Censorship {} '{}' on '{}' must use lowercase ASCII letters, digits, '.', '_' or '-'.",
            label, value, asset);
    }
}

void ValidateMask(char16_t mask) {
    // A surrogate is only half of a character, and the output builders write the mask as a single
    // unit.
    if (IsControl(mask) || IsWhiteSpace(mask) || IsSurrogate(mask)) {
        Fail("The censorship mask character must be one visible UTF-16 character.");
    }
}

// Decides once per entry what `ValidateRequiredDoubles` reads in every query. An entry without
// doubles gives false, which costs nothing because that check has no letter to ask for.
bool AllowsMissingDoubles(const CensorCollectionSO& collection, const PatternNormalization& entry) {
    if (!collection.allowMissingDoubleLetters || entry.requiredDoubles.empty()) return false;
    // The length counts collapsed letters, so "Hellooo" counts as 4 and not 7.
    if (std::ssize(entry.collapsed) < collection.MissingDoubleMinimumPatternLength()) return false;
    if (!collection.missingDoubleOnlyVowels) return true;
    const std::u16string consonants = ToUtf16(collection.missingDoubleAllowedConsonants);
    // Every doubled letter has to qualify. For "Hellooo" the "o" does as a vowel, but the "l" only
    // if it is among the allowed consonants.
    return std::ranges::all_of(entry.requiredDoubles, [&](char16_t letter) {
        return IsVowel(letter) || consonants.find(letter) != consonants.npos;
    });
}

void AddGroup(CompiledData& data, const WordGroupSO& group, int groupIndex) {
    ValidateIdentifier(group.groupId, "group ID", group.name);
    ValidateIdentifier(group.scopeId, "scope ID", group.name);
    // `emplace` leaves an existing ID in place and reports false, which is how a duplicate shows.
    if (!data.groupIndices.emplace(group.groupId, groupIndex).second) {
        Fail("Duplicate censorship group ID '{}'.", group.groupId);
    }
    data.groups.push_back({.id = group.groupId,
                           .scope = group.scopeId,
                           .enabledByDefault = group.enabledByDefault,
                           .boundaryMode = group.BoundaryMode(),
                           .separatorPolicy = group.separatorPolicy});
}

// Expects `AddGroup` to have run for this index, since entries refer to their group by its
// position in `data.groups`.
void AddWords(CompiledData& data, const CensorCollectionSO& collection, int groupIndex) {
    const WordGroupSO& group = *collection.groups[groupIndex];
    auto& entries = group.kind == CensorGroupKind::Allow ? data.allows : data.patterns;
    // Local to the call, so the same word may stand in two groups.
    std::unordered_set<std::u16string> keys;
    for (std::size_t index = 0; index < group.words.size(); ++index) {
        const std::string& word = group.words[index];
        if (IsBlank(word)) {
            Fail("Group '{0}' contains an empty word at index {1}.", group.groupId, index);
        }
        if (std::ranges::any_of(ToUtf16(word), IsWhiteSpace)) {
            Fail("Group '{}' contains unsupported whitespace in '{}'.", group.groupId, word);
        }
        const PatternNormalization forms = NormalizePattern(word);
        // "Hellooo" and "helloo" share a key and count as duplicates. "helo" and "hello" collapse
        // alike but differ in their strict form, so both may stand.
        if (!keys.insert(NormalizeEntryForValidation(forms, group.kind)).second) {
            Fail("Group '{}' contains duplicate normalized entry '{}'.", group.groupId, word);
        }
        entries.push_back({word, forms, groupIndex, AllowsMissingDoubles(collection, forms)});
    }
}

AhoCorasickAutomaton AutomatonOver(const std::vector<PatternData>& entries) {
    std::vector<std::u16string> patterns;
    // Added in list order, because queries use a match's pattern ID as an index into the same
    // list.
    for (const PatternData& entry : entries) patterns.push_back(entry.forms.collapsed);
    return AhoCorasickAutomaton(patterns);
}

}  // namespace

CompiledData BuildData(const CensorCollectionSO& collection) {
    CompiledData data;
    for (int index = 0; index < std::ssize(collection.groups); ++index) {
        // Tested before both calls below, which dereference the group.
        if (!collection.groups[index]) Fail("Censorship group at index {0} is missing.", index);
        AddGroup(data, *collection.groups[index], index);
        AddWords(data, collection, index);
    }
    ValidateMask(collection.MaskCharacter());
    // Built last, when both lists are complete; an entry added later would not be found.
    data.automaton = AutomatonOver(data.patterns);
    data.allowAutomaton = AutomatonOver(data.allows);
    return data;
}

}  // namespace QRX::Tools::Censorship
