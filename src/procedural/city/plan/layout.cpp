/*
 * Derives a city's blocks and building lots from its plan, then answers what lies at a given
 * point. The constructor first turns each face of the road network into a block with a kerb, an
 * inner edge and a land use, and only then lines the blocks with lots, drawing from one random
 * generator seeded by the plan. Block and side order therefore decide the result: one draw more or
 * less shifts the lots that follow. The queries afterwards only read the blocks and the plan's
 * places.
 */
#include "procedural/city/plan/layout.h"

#include "engine/core/random.h"
#include "procedural/city/plan/road_network.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;

constexpr float KerbReach = 6.5f;  ///< metres from a corner at which the kerb begins to curve
constexpr float KerbStep = 22.0f;  ///< degrees

/// How buildings line a street. Lengths are metres.
struct Frontage {
    float width;
    float depth;
    float gap;
    float setback;
};

std::optional<Frontage> FrontageOf(LandUse use) {
    switch (use) {
        case LandUse::OldTown: return Frontage{13.5f, 13.0f, 0.0f, 0.0f};
        case LandUse::Downtown: return Frontage{38.0f, 31.0f, 3.0f, 0.0f};
        case LandUse::Apartments: return Frontage{29.0f, 15.0f, 5.0f, 0.0f};
        case LandUse::Suburb: return Frontage{23.0f, 24.0f, 0.0f, 0.0f};
        case LandUse::Industry: return Frontage{44.0f, 27.0f, 9.0f, 5.0f};
        default: return std::nullopt;
    }
}

// The river comes before the districts, and the first district that holds the middle wins, so
// their order in the plan counts. The middle is that of the bounding box, which in an L-shaped
// block may lie outside the block.
LandUse UseOf(const Outline& inner, const Plan& plan, const std::vector<Station>& river) {
    const auto flowsThrough = [&](const Station& at) { return Contains(inner, at.point); };
    if (std::ranges::any_of(river, flowsThrough)) return LandUse::River;
    const Vec2 middle = BoundsOf(inner).Center();
    for (const District& district : plan.districts) {
        if (district.area.Contains(middle)) return district.use;
    }
    return LandUse::Forest;
}

Block MakeBlock(const RoadNetwork::Face& face) {
    Block block;
    block.roads = face.outline;
    const Outline edge = Inset(face.outline, face.halfWidths);
    block.kerb = RoundedOutline(edge, KerbReach, KerbStep);
    // Taken from the edge before rounding, so that its sides stay long and straight for AddLots to
    // walk along.
    block.inner = Inset(edge, PavementWidth);
    return block;
}

/// Lots may lean a little past the pavement's edge and into each other, but a building keeps
/// wholly off a place: its walls would cut a car park's bays and meet the cars parked in them.
bool Fits(const Plot& plot, const Block& block, const Plan& plan) {
    // Smaller by 0.75 m at each edge, so that lots standing wall to wall, as with a gap of 0, do
    // not count as overlapping through rounding.
    const Plot core{plot.center, plot.size - 1.5f, plot.heading};
    const auto inside = [&](Vec2 corner) { return Contains(block.inner, corner); };
    const auto overlaps = [&](const auto& other) { return core.Overlaps(other.plot); };
    const auto covers = [&](const Place& place) { return plot.Overlaps(place.plot); };
    return std::ranges::all_of(core.Corners(), inside) &&
           std::ranges::none_of(plan.places, covers) && std::ranges::none_of(block.lots, overlaps);
}

/// Lines one side of a block. The corner at its end is left to the next side.
void AddLots(Block& block, Vec2 from, Vec2 to, const Frontage& frontage, const Plan& plan,
             Random& random) {
    // Blocks run clockwise, with their land to the right of each side. Turning 90 degrees to the
    // left makes a lot face outwards, to the street.
    const Station side{from, Normalized(to - from)};
    const float length = Distance(from, to), heading = side.Heading() - 90.0f;
    const float room = length - frontage.depth - frontage.setback;
    const auto plotAt = [&](float start, float width) {
        const Vec2 front = side.Beside(frontage.setback + frontage.depth / 2);
        return Plot{front + side.forward * (start + width / 2), {width, frontage.depth}, heading};
    };
    for (float start = frontage.setback; length - start > frontage.width * 0.6f;) {
        float width = frontage.width * random.Range(0.8f, 1.2f);
        const float left = (room - start > frontage.width * 0.6f ? room : length) - start;
        // A remainder too narrow for another lot goes to this one: with 20 m left in the old town,
        // a width of 14 would leave 6, less than 8.1, so the lot takes all 20.
        if (left - width < frontage.width * 0.6f) width = left - frontage.gap;
        if (Fits(plotAt(start, width), block, plan)) {
            // The exact comparison holds because start keeps its first value until a lot is placed
            // or a try fails.
            block.lots.push_back({plotAt(start, width), start == frontage.setback});
            start += width + frontage.gap;
        } else {
            // Each try moves on, so the loop ends even where nothing fits.
            start += 2.0f;
        }
    }
}

}  // namespace

float Block::Level() const {
    const bool drivenOn = use == LandUse::Tarmac || use == LandUse::Dirt || use == LandUse::Quay ||
                          use == LandUse::Forest || use == LandUse::Pit;
    return drivenOn ? 0.04f : 0.12f;
}

bool Block::IsInTown() const {
    return use != LandUse::Forest && use != LandUse::Pit && use != LandUse::Outskirts;
}

Layout::Layout(const Plan& plan) : plan(plan) {
    const RoadNetwork network(plan.roads);
    stretches = network.Stretches();
    const std::vector<Station> river = StationsAlong(plan.river, 25.0f);
    for (const RoadNetwork::Face& face : network.Faces()) {
        // The face around the outside runs anticlockwise, which makes its area negative and makes
        // MakeBlock move its edges outwards, away from the town.
        if (AreaOf(face.outline) < 0.0f) {
            outskirts = MakeBlock(face);
        } else {
            Block& block = blocks.emplace_back(MakeBlock(face));
            block.use = UseOf(block.inner, plan, river);
        }
    }

    Random random(plan.seed);
    for (Block& block : blocks) {
        const std::optional<Frontage> frontage = FrontageOf(block.use);
        // Repeats the first corner at the end, so that the closing side gets its lots too.
        const Path sides = Opened(block.inner);
        for (size_t i = 1; frontage && i < sides.size(); ++i) {
            AddLots(block, sides[i - 1], sides[i], *frontage, plan, random);
        }
    }
}

const Block* Layout::BlockAt(Vec2 point) const {
    for (const Block& block : blocks) {
        // Road centre lines bound the blocks, so a point inside them but beyond the kerb is on the
        // near half of a road.
        if (Contains(block.roads, point)) return Contains(block.kerb, point) ? &block : nullptr;
    }
    return Contains(outskirts.kerb, point) ? nullptr : &outskirts;
}

float Layout::GroundHeight(Vec2 point) const {
    const Block* block = BlockAt(point);
    if (!block) return 0.0f;
    // Only the inner part of a pit is sunk; the strip from there to the kerb stays at Level.
    return block->use == LandUse::Pit && Contains(block->inner, point) ? -PitDepth : block->Level();
}

float Layout::HillsHeight(Vec2 point) const {
    float height = 0.0f;
    for (const Place& place : plan.places) {
        // Where hills overlap, the highest counts; their heights are not added.
        if (place.feature == Feature::Hill) height = std::max(height, HillHeight(place, point));
    }
    return height;
}

bool Layout::IsReserved(Vec2 point, float margin) const {
    return std::ranges::any_of(plan.places, [&](const Place& place) {
        // A place without a feature counts as reserved too.
        return place.feature != Feature::Hill && place.plot.Contains(point, margin);
    });
}

float HillHeight(const Place& hill, Vec2 point) {
    // Goes from 0 at the top to 1 on the ellipse that touches the plot's sides. On a plot 80 by
    // 40, a point 20 m along x gives 0.5.
    const float fromTop = Length(hill.plot.ToLocal(point) / hill.plot.size) * 2.0f;
    return SmoothStep(hill.height, 0.0f, fromTop);
}

}  // namespace Tarmavion::Content::City
