#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QRX::Tools::Censorship {

/// One occurrence of a pattern. Both indexes are inclusive.
struct ACMatch {
    int start;
    int end;
    int patternId;

    bool operator==(const ACMatch&) const = default;
};

/// Finds every occurrence of many patterns in one pass over a text, however many there are.
class AhoCorasickAutomaton {
public:
    /// A pattern's id is its index. Throws std::invalid_argument for an empty pattern.
    explicit AhoCorasickAutomaton(std::span<const std::u16string> patterns = {});

    /// Replaces `output` with the matches: by their end, and the longest first at one end.
    void FindMatches(std::u16string_view text, std::vector<ACMatch>& output) const;

private:
    static constexpr int Root = 0;

    struct Node {
        int fail = Root;          ///< the longest proper suffix of this node that is a node too
        std::vector<int> output;  ///< the patterns that end here
    };

    /// No edge leads to the root, so one that does is a free slot.
    struct Edge {
        int from = Root;
        int to = Root;
        char16_t unit = 0;
    };

    /// Adds the pattern's new edges to `edgesByDepth` too.
    void Insert(std::u16string_view pattern, std::vector<std::vector<Edge>>& edgesByDepth);
    void LinkFailure(const Edge& edge);
    std::size_t SlotOf(int node, char16_t unit) const;
    int Step(int node, char16_t unit) const;

    std::vector<Node> nodes;
    /// The edges of all nodes in one open-addressed table, so that a step reads one cache line.
    std::vector<Edge> edges;
    std::vector<int> patternLengths;
};

}  // namespace QRX::Tools::Censorship
