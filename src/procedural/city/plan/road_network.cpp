/*
 * Cuts roads into a graph and reads two things from it: the areas between roads and the stretches
 * of road between junctions. The constructor walks each road, merges points that nearly coincide
 * into nodes and adds a pair of links for each step. Faces follows links in both directions, while
 * Stretches uses only the first of each pair, in the order the roads were walked. Links and
 * stretches point into the caller's vector of roads, which must outlive them and stay unchanged.
 */
#include "procedural/city/plan/road_network.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;

/// Points nearer than this are one node, in metres.
constexpr float MergeDistance = 0.25f;
/// Markings end this far short of a crossing road, in metres.
constexpr float JunctionMargin = 3.5f;

/// The ends of a segment and every crossing on it, in order.
Path PointsAlong(Vec2 from, Vec2 to, const Road& own, const std::vector<Road>& roads) {
    Path points{from, to};
    for (const Road& other : roads) {
        // A road is not tested against itself, so where it crosses its own line it is not cut.
        for (size_t i = 1; &other != &own && i < other.path.size(); ++i) {
            if (const auto crossing = Crossing(from, to, other.path[i - 1], other.path[i])) {
                points.push_back(*crossing);
            }
        }
    }
    // The points lie on one line, so distance from its start gives their order along it.
    std::ranges::sort(points, {}, [&](Vec2 point) { return DistanceSquared(point, from); });
    return points;
}

}  // namespace

RoadNetwork::RoadNetwork(const std::vector<Road>& roads) {
    for (const Road& road : roads) {
        size_t last = NodeAt(road.path.front());
        for (size_t i = 1; i < road.path.size(); ++i) {
            for (Vec2 point : PointsAlong(road.path[i - 1], road.path[i], road, roads)) {
                const size_t next = NodeAt(point);
                // Neighbouring segments share a point, and a crossing at a corner is found more
                // than once. Both give the same node again and add no link.
                if (next != last) Join(std::exchange(last, next), next, road);
            }
        }
    }
}

size_t RoadNetwork::NodeAt(Vec2 point) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        // The first point found within reach stands for all later ones, so a node never moves.
        if (DistanceSquared(nodes[i].point, point) < Square(MergeDistance)) return i;
    }
    nodes.push_back({point, {}});
    return nodes.size() - 1;
}

void RoadNetwork::Join(size_t from, size_t to, const Road& road) {
    // Both links are added together, so a pair starts at an even index: 6 leads out and 7, which
    // is 6 ^ 1, leads back.
    for (const Link& link : {Link{from, to, &road}, Link{to, from, &road}}) {
        nodes[link.from].exits.push_back(links.size());
        links.push_back(link);
    }
}

size_t RoadNetwork::SharpestRightAfter(size_t link) const {
    const auto heading = [&](size_t i) {
        return HeadingOf(nodes[links[i].to].point - nodes[links[i].from].point);
    };
    // Arriving northward with exits at 90, 0 and -90 degrees, the one at 90 is taken. The way back
    // ranks below everything, so it is chosen only at a dead end, where it is the sole exit.
    return std::ranges::max(nodes[links[link].to].exits, {}, [&](size_t exit) {
        return exit == (link ^ 1) ? -Infinity : DeltaAngle(heading(link), heading(exit));
    });
}

std::vector<RoadNetwork::Face> RoadNetwork::Faces() const {
    std::vector<Face> faces;
    std::vector<bool> walked(links.size());
    for (size_t first = 0; first < links.size(); ++first) {
        if (walked[first]) continue;
        Face& face = faces.emplace_back();
        // Turning right each time keeps the area on the right. Four roads around one block have
        // eight links, which make two faces: the block and the outside.
        for (size_t link = first; !walked[link]; link = SharpestRightAfter(link)) {
            walked[link] = true;
            face.outline.push_back(nodes[links[link].from].point);
            // Entry i belongs to the edge that starts at outline point i.
            face.halfWidths.push_back(links[link].road->kind.HalfWidth());
        }
    }
    return faces;
}

float RoadNetwork::ClearanceAt(const Node& node, const Road& road, const Path& leaving) const {
    // With fewer than three exits the node is a bend or an end, and nothing crosses there.
    if (node.exits.size() < 3) return 0.0f;
    const float length = LengthOf(leaving), half = road.kind.HalfWidth();
    const auto isCrossed = [&](const Station& station) {
        return std::ranges::any_of(node.exits, [&](size_t exit) {
            const Road& other = *links[exit].road;
            // A road of equal rank that leaves within about 18 degrees of straight ahead counts as
            // a continuation, not a crossing.
            const bool runsOn = other.kind.rank == road.kind.rank &&
                                Dot(Normalized(nodes[links[exit].to].point - node.point),
                                    StationAt(leaving, 0).forward) < -0.95f;
            return &other != &road && !runsOn &&
                   std::min(DistanceTo(other.path, station.Beside(half)),
                            DistanceTo(other.path, station.Beside(-half))) <
                       other.kind.HalfWidth() + JunctionMargin;
        });
    };
    // Goes outward in half-metre steps until both edges of the road are clear. A crossing road at
    // right angles with a half width of 4 m gives about 7.5 m.
    float distance = 4.0f;
    while (distance < length && isCrossed(StationAt(leaving, distance))) distance += 0.5f;
    return distance;
}

bool RoadNetwork::Yields(const Node& node, const Road& road) const {
    return node.exits.size() > 2 && std::ranges::any_of(node.exits, [&](size_t exit) {
               const Road& other = *links[exit].road;
               // Between roads of equal rank both yield.
               return &other != &road && other.kind.rank >= road.kind.rank;
           });
}

Stretch RoadNetwork::MakeStretch(const Road& road, const Node& start, const Node& end,
                                 Path path) const {
    const float from = ClearanceAt(start, road, path);
    // Clearance is measured away from a node, so the far end gets the path reversed. A 100 m path
    // with 7.5 m at each end stays clear from 7.5 to 92.5.
    const float to = LengthOf(path) - ClearanceAt(end, road, Path(path.rbegin(), path.rend()));
    Path clear = to - from > 1.0f ? Cut(path, from, to) : Path();
    return {&road, std::move(path), std::move(clear), Yields(start, road), Yields(end, road)};
}

std::vector<Stretch> RoadNetwork::Stretches() const {
    std::vector<Stretch> stretches;
    const Node* start = nullptr;
    Path path;
    for (size_t i = 0; i < links.size(); i += 2) {
        const Link& link = links[i];
        if (path.empty()) {
            start = &nodes[link.from];
            path.push_back(start->point);
        }
        const Node& end = nodes[link.to];
        path.push_back(end.point);
        // A stretch runs on through bends and closes at a junction, at the last link or where the
        // next link belongs to another road.
        if (end.exits.size() > 2 || i + 2 == links.size() || links[i + 2].road != link.road) {
            stretches.push_back(MakeStretch(*link.road, *start, end, std::exchange(path, {})));
        }
    }
    return stretches;
}

}  // namespace Tarmavion::Content::City
