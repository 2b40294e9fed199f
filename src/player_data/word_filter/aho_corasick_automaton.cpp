/*
 * Builds a trie of all patterns, adds failure links, and then scans a text one unit at a time. The
 * constructor inserts every pattern before it links any node, because links cross from one pattern
 * to another. SlotOf finds edges in the shared hash table, and Step uses it for both linking and
 * scanning.
 */
#include "player_data/word_filter/aho_corasick_automaton.h"

#include <bit>
#include <cstdint>
#include <stdexcept>

namespace QRX::Tools::Censorship {

AhoCorasickAutomaton::AhoCorasickAutomaton(std::span<const std::u16string> patterns) : nodes(1) {
    // The total is an upper bound on the edges, as shared prefixes share theirs. The table never
    // grows later: 6 letters give 32 slots, and no letters still give one free slot, which ends
    // the probing in SlotOf.
    std::size_t letters = 0;
    for (const std::u16string& pattern : patterns) letters += pattern.size();
    // At most a quarter full: most steps ask for an edge that is not there.
    edges.resize(std::bit_ceil(4 * letters + 1));

    std::vector<std::vector<Edge>> edgesByDepth;
    for (const std::u16string& pattern : patterns) Insert(pattern, edgesByDepth);
    // A failure link leads to a shallower node, so those are linked first.
    for (std::size_t depth = 1; depth < edgesByDepth.size(); ++depth) {
        // Depth 0 is skipped because children of the root must keep the root as their link.
        // Linking one would step from the root by its own unit and make it point to itself, an
        // endless loop in Step.
        for (const Edge& edge : edgesByDepth[depth]) LinkFailure(edge);
    }
}

void AhoCorasickAutomaton::FindMatches(std::u16string_view text,
                                       std::vector<ACMatch>& output) const {
    output.clear();
    int state = Root;
    for (int index = 0; index < std::ssize(text); ++index) {
        state = Step(state, text[index]);
        for (const int id : nodes[state].output) {
            // A match of 3 units that ends at index 5 starts at 5 - 3 + 1 = 3.
            output.push_back({index - patternLengths[id] + 1, index, id});
        }
    }
}

void AhoCorasickAutomaton::Insert(std::u16string_view pattern,
                                  std::vector<std::vector<Edge>>& edgesByDepth) {
    if (pattern.empty()) throw std::invalid_argument("Automaton patterns cannot be null or empty.");
    if (edgesByDepth.size() < pattern.size()) edgesByDepth.resize(pattern.size());

    int node = Root;
    for (std::size_t depth = 0; depth < pattern.size(); ++depth) {
        Edge& edge = edges[SlotOf(node, pattern[depth])];
        // A free slot means that the edge is new. The node number is taken before emplace_back, so
        // it is the index of the node added next.
        if (edge.to == Root) {
            edge = {.from = node, .to = static_cast<int>(nodes.size()), .unit = pattern[depth]};
            nodes.emplace_back();
            edgesByDepth[depth].push_back(edge);
        }
        node = edge.to;
    }
    // Equal patterns end at the same node, which then lists both ids.
    nodes[node].output.push_back(static_cast<int>(patternLengths.size()));
    patternLengths.push_back(static_cast<int>(pattern.size()));
}

void AhoCorasickAutomaton::LinkFailure(const Edge& edge) {
    Node& node = nodes[edge.to];
    // With "she" and "he", the parent "sh" links to "h", and a step by 'e' leads to "he". That
    // node's output is then inherited, so "she" in a text reports both.
    node.fail = Step(nodes[edge.from].fail, edge.unit);
    const std::vector<int>& inherited = nodes[node.fail].output;
    node.output.insert(node.output.end(), inherited.begin(), inherited.end());
}

std::size_t AhoCorasickAutomaton::SlotOf(int node, char16_t unit) const {
    constexpr std::uint64_t goldenRatio = 0x9E3779B97F4A7C15;
    const std::size_t mask = edges.size() - 1;
    std::size_t slot = ((static_cast<std::uint64_t>(node) << 16 | unit) * goldenRatio >> 32) & mask;
    // Linear probing ends at the wanted edge or at the first free slot. Edges are never removed,
    // so a free slot proves that the edge is absent.
    while (edges[slot].to != Root && (edges[slot].from != node || edges[slot].unit != unit)) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

int AhoCorasickAutomaton::Step(int node, char16_t unit) const {
    for (;; node = nodes[node].fail) {
        const int child = edges[SlotOf(node, unit)].to;
        // Each link leads to a shallower node, so the loop ends at the root at the latest, where a
        // missing edge means staying there.
        if (child != Root || node == Root) return child;
    }
}

}  // namespace QRX::Tools::Censorship
