#pragma once

#include "procedural/city/plan/layout.h"

namespace Tarmavion::Content::City {

/// The roads cut at every crossing, as a graph.
class RoadNetwork {
public:
    /// One area between roads, with the half width of the road along each edge. The area outside
    /// them all runs anticlockwise.
    struct Face {
        Outline outline;
        std::vector<float> halfWidths;
    };

    explicit RoadNetwork(const std::vector<Road>& roads);

    std::vector<Face> Faces() const;
    std::vector<Stretch> Stretches() const;

private:
    /// Links come in pairs, so the way back along link `i` is link `i ^ 1`.
    struct Link {
        size_t from;
        size_t to;
        const Road* road;
    };
    struct Node {
        Vec2 point;
        std::vector<size_t> exits;
    };

    size_t NodeAt(Vec2 point);
    void Join(size_t from, size_t to, const Road& road);
    size_t SharpestRightAfter(size_t link) const;
    float ClearanceAt(const Node& node, const Road& road, const Path& leaving) const;
    bool Yields(const Node& node, const Road& road) const;
    Stretch MakeStretch(const Road& road, const Node& start, const Node& end, Path path) const;

    std::vector<Node> nodes;
    std::vector<Link> links;
};

}  // namespace Tarmavion::Content::City
