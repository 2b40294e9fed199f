/*
 * Lays the ground of a block as rings that step inwards: road, sloping kerb, pavement, and then a
 * flat fill or a pit. LayRoadside serves both the near and the far version, which differ in how
 * coarse their outlines are. Rings that meet use the same outline cut into the same lengths, and
 * this keeps cracks from opening between them. Plant then scatters trees on a loose grid, keeping
 * clear of lots and reserved places.
 */
#include "procedural/city/land/ground.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;
using namespace Palette;

constexpr float KerbWidth = 0.35f;    ///< metres; it slopes, so that a car can mount it
constexpr float LongestEdge = 45.0f;  ///< metres; keeps the triangles of a band plump
/// Seen from afar, the ground's outlines may stray this far from the near ones and its triangles
/// be this long, in metres.
constexpr float FarStray = 1.2f;
constexpr float FarLongestEdge = 160.0f;

// The share is clamped so that a point beyond an end is measured to that end. The small floor
// under the divisor makes a segment of no length act as a point.
float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const float share =
        Clamp(glm::dot(point - from, along) / std::max(glm::dot(along, along), 1e-6f), 0.0f, 1.0f);
    return Distance(point, from + along * share);
}

/// The outline without the points that bend it by less than `stray`, as along a rounded corner.
Outline Coarsened(const Outline& outline, float stray) {
    // Four points or fewer are already cheap, and dropping one could ruin the shape.
    if (outline.size() <= 4) return outline;
    Outline kept{outline[0]};
    size_t anchor = 0;
    for (size_t i = 1; i < outline.size(); ++i) {
        const Vec2 next = outline[(i + 1) % outline.size()];
        // Every point skipped since the anchor is tested against the longer chord, not just the
        // latest, because small bends add up along a curve. With a stray of 1.2, a point 0.5 off
        // the chord goes and one 2 off ends the chord at the current point.
        for (size_t skipped = anchor + 1; skipped <= i; ++skipped) {
            if (DistanceToSegment(outline[skipped], outline[anchor], next) > stray) {
                kept.push_back(outline[i]);
                anchor = i;
                break;
            }
        }
    }
    // A small outline can lose so many points that no area is left, in which case the full one is
    // used.
    return kept.size() >= 3 ? kept : outline;
}

/// A bowl that can be driven into and out of from every side.
void DigPit(Model& model, const Block& block) {
    struct Terrace {
        float inset;
        float depth;  ///< share of the pit's
        Color color;
    };
    // Insets are measured from the block's inner outline, not from the terrace before, and must
    // grow along with the depths. The last one needs a block more than 92 metres across. The first
    // has depth 0 and so forms a level shelf at the top.
    constexpr Terrace terraces[] = {{5, 0.0f, Gravel}, {11, 0.06f, Sand},  {20, 0.3f, Earth},
                                    {28, 0.55f, Sand}, {37, 0.84f, Earth}, {46, 1.0f, Sand}};
    Outline rim = block.inner;
    float rimY = block.Level();
    for (const Terrace& terrace : terraces) {
        const Outline foot =
            RoundedOutline(Inset(block.inner, terrace.inset), 50.0f - terrace.inset * 0.7f, 18.0f);
        const float footY = Lerp(block.Level(), -PitDepth, terrace.depth);
        Band(model.Ground(Surface::Sand, terrace.color), rim, rimY, foot, footY);
        // The foot of one terrace is the rim of the next, so the bands join without gaps.
        rim = foot;
        rimY = footY;
    }
    Fill(model.Ground(Surface::Sand, Gravel), rim, rimY);
}

/// Metres between trees. None for land that has no trees of its own.
std::optional<float> TreeSpacing(LandUse use) {
    switch (use) {
        case LandUse::Forest: return 13.0f;
        case LandUse::Park: return 17.0f;
        case LandUse::Suburb: return 20.0f;
        case LandUse::Apartments:
        case LandUse::OldTown:
        case LandUse::Square: return 22.0f;
        default: return std::nullopt;
    }
}

/// The roadside with its outlines `kerb` and `inner` made at most `longest` metres a side. The
/// roads' centre lines keep their points, which the neighbours share at every distance.
void LayRoadside(Model& model, const Block& block, const Outline& kerbLine,
                 const Outline& innerLine, float longest) {
    const Outline kerb = Subdivided(kerbLine, longest);
    // The inset is taken from the uncut line, and the result is cut afterwards, so that it works
    // on real corners alone.
    const Outline kerbTop = Subdivided(Inset(kerbLine, KerbWidth), longest);
    const float y = block.Level();
    Band(model.Ground(Surface::Asphalt, Asphalt), Subdivided(block.roads, LongestEdge), 0, kerb, 0);

    // Forests and pits get a gravel edge and a grass verge in place of a white kerb and paving.
    const bool wild = block.use == LandUse::Forest || block.use == LandUse::Pit;
    const Cover verge = wild ? Cover{Surface::Grass, Grass} : Cover{Surface::Paving, Paving};
    Band(model.Ground(Surface::Asphalt, wild ? Gravel : White), kerb, 0, kerbTop, y);
    Band(model.Ground(verge.surface, verge.color), kerbTop, y, Subdivided(innerLine, longest), y);
}

}  // namespace

// Plant also reads the surface from here: bushes grow on grass alone, so changing a cover to or
// from grass changes the planting too.
Cover CoverOf(LandUse use) {
    switch (use) {
        case LandUse::OldTown:
        case LandUse::Square: return {Surface::Paving, Cobbles};
        case LandUse::Downtown: return {Surface::Paving, Paving};
        case LandUse::Industry:
        case LandUse::Quay: return {Surface::Asphalt, Concrete};
        case LandUse::Tarmac: return {Surface::Asphalt, Tarmac};
        case LandUse::Dirt: return {Surface::Gravel, Earth};
        case LandUse::Pit: return {Surface::Sand, Sand};
        case LandUse::Forest: return {Surface::Grass, ForestFloor};
        default: return {Surface::Grass, Grass};
    }
}

void BuildRoadside(Model& model, const Block& block) {
    LayRoadside(model, block, block.kerb, block.inner, LongestEdge);
}

void BuildGround(Model& model, const Block& block) {
    if (block.use == LandUse::Pit) {
        DigPit(model, block);
        return;
    }
    const Cover cover = CoverOf(block.use);
    // The outline is cut to the same length as the pavement's inner edge in BuildRoadside, so
    // their points coincide.
    Fill(model.Ground(cover.surface, cover.color), Subdivided(block.inner, LongestEdge),
         block.Level());
}

void BuildFarGround(Model& model, const Block& block) {
    if (block.use == LandUse::Pit) return;
    Model far;
    // Each line is coarsened once and then shared by the roadside and the fill, which would
    // otherwise part along the pavement.
    const Outline kerb = Coarsened(block.kerb, FarStray), inner = Coarsened(block.inner, FarStray);
    LayRoadside(far, block, kerb, inner, FarLongestEdge);
    const Cover cover = CoverOf(block.use);
    Fill(far.Ground(cover.surface, cover.color), Subdivided(inner, FarLongestEdge), block.Level());
    // This replaces whatever far grounds the model held before.
    model.farGrounds = std::move(far.grounds);
}

void Plant(Model& model, const Block& block, const Layout& layout, Random& random) {
    const std::optional<float> spacing = TreeSpacing(block.use);
    if (!spacing) return;
    const Rect bounds = BoundsOf(block.inner);
    for (float x = bounds.x; x < bounds.Max().x; x += *spacing) {
        for (float z = bounds.y; z < bounds.Max().y; z += *spacing) {
            // The shift is at most 0.8 of the spacing, so trees do not clump. In a forest, with 13
            // metres between grid points, it reaches 10.4 and leaves at least 2.6 between
            // neighbouring cells.
            const Vec2 point = Vec2{x, z} + Vec2{random.Value(), random.Value()} * *spacing * 0.8f;
            const auto isBuiltOn = [&](const Lot& lot) { return lot.plot.Contains(point, 3.0f); };
            if (!Contains(block.inner, point) || layout.IsReserved(point, 3.0f) ||
                std::ranges::any_of(block.lots, isBuiltOn)) {
                continue;
            }
            const Vec3 foot = AtHeight(point, block.Level() + layout.HillsHeight(point));
            const float heading = random.Range(0, 360), scale = random.Range(0.95f, 1.5f);
            const bool wooded = block.use == LandUse::Forest;
            // Drawn for gardens as well, where the result goes unused but still advances the
            // random sequence.
            const Prop wild = random.Chance(0.8f) ? Prop::Pine : Prop::Oak;
            model.Place(wooded ? wild : random.Pick(GardenTrees), foot, heading, scale);
            const Vec2 beside = point + DirectionOf(heading) * 4.0f;
            // A tree's companion stands 4 metres away, so it needs its own test against the
            // block's edge and the reserved places.
            if (CoverOf(block.use).surface == Surface::Grass && random.Chance(0.3f) &&
                Contains(block.inner, beside) && !layout.IsReserved(beside, 2.0f)) {
                model.Place(wooded && random.Chance(0.3f) ? Prop::Boulder : Prop::Bush,
                            AtHeight(beside, layout.HillsHeight(beside)), heading, scale);
            }
        }
    }
}

}  // namespace Tarmavion::Content::City
