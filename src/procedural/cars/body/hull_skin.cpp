/*
 * Builds the lower shell of a car as facets, for the half on one side of the centre line. HullSkin
 * lays out each ring in plan from the middle of the nose to the middle of the tail, lifts the
 * points onto the wall and bends them with Swept. The deck is spanned from the plan of the top
 * ring, and both surfaces take their shared points from DeckPoint, so they meet with matching
 * positions and normals.
 */
#include "procedural/cars/body/skin.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// How finely a ring is divided.
struct Spacing {
    std::vector<float> across;  ///< shares of the flat part of an end
    int corner;                 ///< even, since the deck's grid turns in the middle of a corner
    int side;
};

/// The hump fades between these shares of the flat part of the nose, where the grid has columns.
constexpr float humpTop = 0.5f, humpFoot = 0.9f;

Spacing SpacingOf(Detail detail) {
    if (detail == Detail::Coarse) return {{0.0f}, 2, 5};
    return {{0.0f, humpTop, (humpTop + humpFoot) / 2.0f, humpFoot}, 4, 10};
}

/// (x, z) from the middle of one end round its corner, with z = 0 at that end and falling inward.
std::vector<Vec2> EndOfRing(float halfWidth, Vec2 corner, const Spacing& spacing) {
    const float flat = halfWidth - corner.x;
    std::vector<Vec2> points;
    for (const float share : spacing.across) points.emplace_back(flat * share, 0.0f);
    // The first step gives (flat, 0), so the shares can stop short of 1. The last gives
    // (halfWidth, -corner.y), where the side begins.
    for (int i = 0; i <= spacing.corner; ++i) {
        const float angle = Pi / 2.0f * i / spacing.corner;
        points.emplace_back(flat + corner.x * std::sin(angle), corner.y * (std::cos(angle) - 1.0f));
    }
    return points;
}

/// (x, z) from the middle of the nose to the middle of the tail.
std::vector<Vec2> RingPlan(const HullShape& hull, HullShape::Ring ring, const Spacing& spacing) {
    const float halfWidth = hull.halfWidth - ring.side;
    // A ring drawn in by `side` gets tighter corners, down to 3 cm at the least: a corner of 0.20
    // on a ring 0.10 further in becomes 0.13.
    const auto shrunk = [&](Vec2 corner) { return glm::max(corner - ring.side * 0.7f, 0.03f); };
    std::vector<Vec2> plan = EndOfRing(halfWidth, shrunk(hull.noseCorner), spacing);
    std::vector<Vec2> tail = EndOfRing(halfWidth, shrunk(hull.tailCorner), spacing);
    for (Vec2& point : plan) point.y += hull.nose - ring.nose;
    for (Vec2& point : tail) point.y = hull.tail + ring.tail - point.y;

    const Vec2 start = plan.back();
    for (int i = 1; i < spacing.side; ++i) {
        plan.push_back(Lerp(start, tail.back(), static_cast<float>(i) / spacing.side));
    }
    // With the tail appended backwards, point k and point last - k are counterparts, which
    // DeckGrid relies on.
    plan.insert(plan.end(), tail.rbegin(), tail.rend());
    return plan;
}

SkinPoint WallPoint(const HullShape& hull, Vec2 plan, float height) {
    const float belt = hull.belt.Evaluate(plan.y), deck = DeckHeight(hull, plan.x, plan.y);
    // The fourth power keeps crown and hump out of the lower wall: halfway up, 1/16 of the rise
    // from belt to deck is applied, and at height 1 the point lies on the deck.
    const float y =
        Lerp(hull.sill.Evaluate(plan.y), belt, height) + (deck - belt) * Square(Square(height));
    // The chart keeps the plan from before the sweep, so that HullSkin can rebuild the point from
    // it. The normal is a placeholder until FindNormals or DeckPoint sets it.
    return {Swept(hull, {plan.x, y, plan.y}), Axis::Up, {plan, y - deck}};
}

SkinPoint DeckPoint(const HullShape& hull, Vec2 plan) {
    const auto near = [&](float x, float z) {
        return WallPoint(hull, plan + Vec2(x, z), 1.0f).position;
    };
    constexpr float step = 0.02f;
    SkinPoint point = WallPoint(hull, plan, 1.0f);
    point.normal =
        glm::normalize(Cross(near(0, step) - near(0, -step), near(step, 0) - near(-step, 0)));
    return point;
}

/// Fills the top ring by blending its two ends along its side.
SkinGrid DeckGrid(const HullShape& hull, const std::vector<Vec2>& edge, const Spacing& spacing) {
    const size_t turn = spacing.across.size() + spacing.corner / 2, last = edge.size() - 1;
    const Vec2 frontCorner = edge[turn], rearCorner = edge[last - turn];
    SkinGrid grid;
    for (size_t row = turn; row <= last - turn; ++row) {
        const float t = InverseLerp(frontCorner.y, rearCorner.y, edge[row].y);
        // The first third of the length keeps the shape of the nose end and the last third that of
        // the tail end.
        const float rearShare = SmoothStep(0.0f, 1.0f, t * 3.0f - 1.0f);
        const Vec2 corner = Lerp(frontCorner, rearCorner, rearShare);
        auto& points = grid.emplace_back();
        for (size_t column = 0; column <= turn; ++column) {
            const Vec2 end = Lerp(edge[column], edge[last - column], rearShare);
            const float outward = Square(Square(end.x / corner.x));
            // The first and last rows give back the two ends of the ring. In the outermost column
            // `end` equals `corner` and `outward` is 1, which leaves edge[row]. So the grid's
            // border lies on the top ring of the wall.
            const Vec2 plan(end.x + (edge[row].x - corner.x) * outward,
                            edge[row].y + end.y - corner.y);
            points.push_back(DeckPoint(hull, plan));
        }
    }
    return grid;
}

Patch Floor(const std::vector<SkinPoint>& sill) {
    SkinGrid grid{sill, sill};
    for (size_t i = 0; i < sill.size(); ++i) {
        // Draw recognises the floor by this normal and leaves it out.
        grid[0][i].normal = grid[1][i].normal = Axis::Down;
        grid[1][i].position.x = grid[1][i].chart.x = 0.0f;
    }
    return Facets(grid, Finish::Void, Zones::Wall);
}

}  // namespace

float DeckHeight(const HullShape& hull, float x, float z) {
    const float side = hull.rings.back().side, edge = hull.halfWidth - side;
    // Repeats the corner reduction of RingPlan, so that the fade falls on the grid's columns.
    const float flat = edge - hull.noseCorner.x + side * 0.7f;
    const float onHump = SmoothStep(1.0f, 0.0f, InverseLerp(humpTop, humpFoot, std::abs(x) / flat));
    return hull.belt.Evaluate(z) + hull.crown * (1.0f - Square(x / edge)) +
           hull.hump.Evaluate(z) * onHump;
}

Vec3 Swept(const HullShape& hull, Vec3 point) {
    constexpr float bowLength = 1.1f;
    const float nearNose = std::max(1.0f - (hull.nose - point.z) / bowLength, 0.0f);
    const float nearTail = std::max(1.0f - (point.z - hull.tail) / bowLength, 0.0f);
    // The centre line stays in place and the corners bend most. With a noseBow of 0.1, a point at
    // full half width and 0.55 m behind the nose moves back by 0.1 * 0.25 = 0.025 m.
    const float sweep = hull.tailBow * Square(nearTail) - hull.noseBow * Square(nearNose);
    return {point.x * hull.width.Evaluate(point.z), point.y,
            point.z + sweep * Square(point.x / hull.halfWidth)};
}

Patch HullSkin(const HullShape& hull, Detail detail) {
    const Spacing spacing = SpacingOf(detail);
    SkinGrid wall;
    for (const HullShape::Ring& ring : hull.rings) {
        auto& points = wall.emplace_back();
        for (const Vec2& plan : RingPlan(hull, ring, spacing)) {
            points.push_back(WallPoint(hull, plan, ring.height));
        }
    }
    FindNormals(wall, Axis::Forward);
    // Has to follow FindNormals, which would overwrite the deck's normals.
    for (SkinPoint& point : wall.back()) point = DeckPoint(hull, Vec2(point.chart));

    Patch skin = Floor(wall.front());
    const size_t stride = detail == Detail::Coarse ? 2 : 1;
    // Coarse detail skips every second ring, and `min` catches a short last band: six rings give
    // 0-2, 2-4 and 4-5.
    for (size_t low = 0; low + 1 < wall.size(); low += stride) {
        const bool clad = static_cast<int>(low + stride) <= hull.claddingRings;
        Join(skin, Facets({wall[low], wall[std::min(low + stride, wall.size() - 1)]},
                          clad ? Finish::Plastic : Finish::Paint, Zones::Wall));
    }
    const SkinGrid deck = DeckGrid(hull, RingPlan(hull, hull.rings.back(), spacing), spacing);
    Join(skin, Facets(deck, Finish::Paint, Zones::Deck));
    return skin;
}

}  // namespace Tarmavion::Content
