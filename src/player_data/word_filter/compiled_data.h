#pragma once

#include <map>
#include <string>
#include <vector>

#include "player_data/word_filter/aho_corasick_automaton.h"
#include "player_data/word_filter/normalization.h"

namespace QRX::Tools::Censorship {

struct GroupData {
    std::string id;
    std::string scope;
    bool enabledByDefault;
    CensorBoundaryMode boundaryMode;
    CensorSeparatorPolicy separatorPolicy;
};

/// One entry of a block or an allow group.
struct PatternData {
    std::string raw;  ///< as its list writes it
    PatternNormalization forms;
    int groupIndex;
    bool allowsMissingDoubles;
};

/// A collection made ready for queries. Entries stand in order of group and then word, so an
/// entry's index is both its id in the automaton and its priority.
struct CompiledData {
    std::vector<GroupData> groups;
    std::map<std::string, int, std::less<>> groupIndices;
    std::vector<PatternData> patterns;
    AhoCorasickAutomaton automaton;
    std::vector<PatternData> allows;
    AhoCorasickAutomaton allowAutomaton;

    const GroupData& GroupOf(const PatternData& entry) const { return groups[entry.groupIndex]; }
};

/// Throws std::runtime_error at the first fault in the collection.
CompiledData BuildData(const CensorCollectionSO& collection);

}  // namespace QRX::Tools::Censorship
