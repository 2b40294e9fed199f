#pragma once

#include <string>
#include <string_view>

#include "player_data/word_filter/censor_collection.h"
#include "player_data/word_filter/censor_workspace.h"

// Brings list entries and players' texts to one form: look-alikes and case folded, separators
// dropped, and each run of one letter collapsed.

namespace QRX::Tools::Censorship {

/// Either a letter, or a separator of some kind.
struct MappedCharacter {
    char16_t letter = 0;
    CensorGapKind gap = CensorGapKind::None;

    bool Matchable() const { return gap == CensorGapKind::None; }
};

/// The forms of one list entry. "Hellooo" has "helo", "helloo", "lo" and 7.
struct PatternNormalization {
    std::u16string collapsed;        ///< each run cut to one letter
    std::u16string strict;           ///< each run cut to two
    std::u16string requiredDoubles;  ///< the letters it writes twice in a row
    int canonicalLength = 0;         ///< letters as written
};

MappedCharacter TryMapCharacter(char16_t character);
bool IsVowel(char16_t letter);

/// Throws std::runtime_error when the entry has no letter.
PatternNormalization NormalizePattern(std::string_view entry);
/// Two entries of one group with the same key are duplicates.
std::u16string NormalizeEntryForValidation(const PatternNormalization& entry, CensorGroupKind kind);

/// Fills the workspace's source, letters and runs. Unlike an entry's, a text's run goes on across
/// separators. Gives the number of letters.
int NormalizeInput(std::string_view text, CensorWorkspace& workspace);

/// Whether `range`, reduced like an entry's strict form, spells `expected`.
bool StrictRangeEquals(std::u16string_view range, std::u16string_view expected);

}  // namespace QRX::Tools::Censorship
