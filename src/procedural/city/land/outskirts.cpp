/*
 * Surrounds the city with a parapet, a ring of faceted hills and two sheets of water. The wall is
 * cut into pieces, and each piece gets a model of its own holding its embankment, perhaps a
 * sailboat, and the slice of hills behind it. HillPoint depends on nothing but the plan, the wall
 * point and the contour, so neighbouring slices meet exactly. Near the sea and the river the same
 * slices sink below the water instead of ending.
 */
#include "procedural/city/land/outskirts.h"

#include "procedural/city/land/river.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;
using namespace Palette;

// Land that sinks to this depth is hidden beneath the water's surface.
constexpr float SeaBed = WaterLevel - 2.0f;
constexpr float SeaReach = 2400.0f;  ///< metres from the middle of the city

/// A contour of the hills: how far it lies outside the wall, and its mean height, in metres.
struct Contour {
    float distance;
    float height;
};
// Ordered outwards from the wall, since each neighbouring pair spans one strip. The last contour
// is lower than the one before, so the hills have a back.
constexpr Contour Contours[] = {{0, 0},    {22, 0},   {55, 9},    {100, 26},
                                {160, 48}, {240, 85}, {340, 120}, {480, 60}};
// Counts strips, not contours: trees stand on the first four, which end 160 metres from the wall.
constexpr size_t WoodedContours = 4;
constexpr float AreaPerTree = 350.0f;  ///< square metres

using Facet = std::array<Vec3, 3>;

/// 1 on dry land, falling to 0 in the sea and the river.
float Dryness(const Plan& plan, Vec2 point) {
    // The lower of the two shares wins. A point 25 metres inside the shore or 40 metres from the
    // river gives 0.5, if the other is no nearer.
    return Clamp01(
        std::min((point.y - plan.shore) / 50.0f, (DistanceTo(plan.river, point) - 30.0f) / 20.0f));
}

Vec3 HillPoint(const Plan& plan, Vec2 onWall, const Contour& contour) {
    // Contours move straight away from the origin, so the wall has to run round it and no wall
    // point may lie on it.
    const Vec2 point = onWall + Normalized(onWall) * contour.distance;
    const float swell = 0.1f + 1.7f * Noise(point.x / 170.0f + 40.0f, point.y / 170.0f + 40.0f);
    // Hills also flatten towards water: 150 metres from the shore and far from the river they
    // reach half their height.
    const float inland = SmoothStep(
        0, 1, std::min((point.y - plan.shore) / 300.0f, DistanceTo(plan.river, point) / 260.0f));
    return AtHeight(point,
                    Lerp(SeaBed, 0.1f + contour.height * swell * inland, Dryness(plan, point)));
}

/// A facet of a hill: darker the higher it lies, and sandy where it meets the water.
void AddSlope(MeshBuilder& mesh, const Facet& facet, Random& random) {
    const auto& [a, b, c] = facet;
    const Color green = Lerp(Grass.Shaded(0.92f), Needles, a.y / 70.0f + random.Range(0, 0.2f));
    const auto corner = [&](Vec3 point) {
        // Each corner gets the facet's own normal and its vertices are not shared, which gives the
        // hills hard edges. Sand is chosen per corner, so it blends into the green across a facet.
        return mesh.Paint(point.y < -1.0f ? Sand : green)
            .AddVertex(point, Normalized(Cross(b - a, c - a)));
    };
    const uint32_t corners[] = {corner(a), corner(b), corner(c)};
    mesh.AddFace(corners[0], corners[1], corners[2]);
}

void PlantSlope(Model& model, const Facet& facet, float pineShare, Random& random) {
    const auto& [a, b, c] = facet;
    const float area = Length(Cross(b - a, c - a)) / 2;
    // The random start makes the average count match the area. A facet of 875 square metres gets 3
    // trees or 2, each half of the time, and one of 175 gets a single tree half of the time.
    for (float room = area - random.Value() * AreaPerTree; room > 0.0f; room -= AreaPerTree) {
        const Vec3 across = Lerp(b, c, random.Value());
        // The square root spreads trees evenly; without it they would crowd towards `a`.
        const Vec3 foot = Lerp(a, across, std::sqrt(random.Value()));
        if (foot.y < 0.0f) continue;
        model.props.push_back({random.Chance(pineShare) ? Prop::Pine : Prop::Oak, foot,
                               random.Range(0, 360), random.Range(1.1f, 1.7f), false});
    }
}

/// The slice of the hills behind one piece of the wall.
void BuildHills(Model& model, const Plan& plan, Vec2 from, Vec2 to, Random& random) {
    for (size_t i = 1; i < std::size(Contours); ++i) {
        const Vec3 a = HillPoint(plan, from, Contours[i - 1]),
                   b = HillPoint(plan, to, Contours[i - 1]);
        const Vec3 c = HillPoint(plan, to, Contours[i]), d = HillPoint(plan, from, Contours[i]);
        // A strip wholly under water is left out, but the walk goes on because one farther out may
        // rise again.
        if (std::max({a.y, b.y, c.y, d.y}) < WaterLevel) continue;
        for (const Facet& facet : {Facet{a, b, c}, Facet{a, c, d}}) {
            AddSlope(model.body, facet, random);
            if (i <= WoodedContours) PlantSlope(model, facet, i == 1 ? 0.4f : 0.9f, random);
        }
    }
}

void AddWater(Scenery& scenery, const Outline& outline) {
    Model model;
    // Lying 2 centimetres below the river's own water keeps the two from flickering where they
    // overlap.
    Fill(model.water.Paint(Water), outline, WaterLevel - 0.02f);
    scenery.Add(model);
}

}  // namespace

void BuildOutskirts(Scenery& scenery, const Layout& layout, Random& random) {
    const Plan& plan = layout.plan;
    const Path wall = Opened(Subdivided(layout.outskirts.inner, 45.0f));
    Model parapet;
    AddParapet(parapet, layout.outskirts.inner, /*fence=*/true);
    scenery.Add(parapet);
    for (size_t i = 1; i < wall.size(); ++i) {
        Model model;
        // Where either end is not fully dry the land falls away, so the wall needs a face down to
        // the sea bed.
        if (std::min(Dryness(plan, wall[i - 1]), Dryness(plan, wall[i])) < 1.0f) {
            Upright(model.body.Paint(Stone.Shaded(0.85f)), wall[i], wall[i - 1], SeaBed, 0.0f);
        }
        if (wall[i].y < plan.shore && random.Chance(0.4f)) {
            const Vec2 offshore = wall[i] + Normalized(wall[i]) * random.Range(70.0f, 260.0f);
            model.Place(Prop::Sailboat, AtHeight(offshore, WaterLevel),
                        random.Range(50.0f, 130.0f));
        }
        BuildHills(model, plan, wall[i - 1], wall[i], random);
        scenery.Add(model);
    }

    // Land is fully dry 50 metres inside the shore, so the water's edge ends hidden beneath it.
    // With the shore at -500 the sheet runs from -2850 to -450.
    const float beach = plan.shore + 50.0f, north = BoundsOf(layout.outskirts.roads).Max().y;
    AddWater(scenery, Rectangle({2 * SeaReach, SeaReach}, {0, beach - SeaReach / 2}));
    // Keeps the river's position across but moves the square's near edge to the northern end of
    // the roads.
    AddWater(scenery, Rectangle(Vec2(600.0f), NearestOn(plan.river, {0, north}) * Vec2(1, 0) +
                                                  Vec2(0, north + 300.0f)));
}

}  // namespace Tarmavion::Content::City
