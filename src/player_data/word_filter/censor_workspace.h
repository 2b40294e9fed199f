#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player_data/word_filter/aho_corasick_automaton.h"

namespace QRX::Tools::Censorship {

/// The separator between two letters, weakest first.
enum class CensorGapKind : std::uint8_t { None, Punctuation, Whitespace };

/// Where the text wrote one normalised letter, once or several times in a row.
struct CensorRun {
    int sourceFirst;
    int sourceLast;
    int repeatCount;
    CensorGapKind gapBefore;  ///< the strongest separator since the letter before
    CensorGapKind gapWithin;  ///< the strongest separator between the repeats

    bool operator==(const CensorRun&) const = default;
};

/// A list entry that was found in the text and passed its group's rules.
struct CensorCandidate {
    int sourceStart;
    int sourceEnd;  ///< inclusive
    int patternId;

    int Length() const { return sourceEnd - sourceStart + 1; }
};

/// The buffers of one caller of the filter. They only grow, so a warm query allocates nothing.
/// Every index into the text counts UTF-16 units.
struct CensorWorkspace {
    /// Throws std::out_of_range unless there is room for text and the match capacity is 0 or more.
    CensorWorkspace(int initialTextCapacity, int initialMatchCapacity);

    void EnsureTextCapacity(int required);
    void EnsureOutputCapacity(int required);
    /// Doubles `current`, from at least 4, until it holds `required`.
    static int GrowCapacity(int current, int required);

    std::u16string source;        ///< the text as it was given
    std::u16string normalized;    ///< its folded letters, one for each run
    std::vector<CensorRun> runs;  ///< parallel to `normalized`
    std::u16string output;

    std::vector<ACMatch> matches;
    std::vector<CensorCandidate> candidates;  ///< of block entries
    std::vector<CensorCandidate> allows;      ///< of allow entries
    std::vector<CensorCandidate> accepted;    ///< the candidates to mask
};

}  // namespace QRX::Tools::Censorship
