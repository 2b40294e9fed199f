/*
 * Builds what lies beyond the city wall: the parapet, a ring of hills with trees, the sea to the
 * south and the water where the river leaves in the north. The wall is cut into short pieces, and
 * each gets its own slice of hills. Dryness ties land and water together, since it lowers the
 * ground to the sea bed near the shore and the river.
 */
#include "content/city/land/outskirts.h"

#include "content/city/land/river.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;
using namespace Palette;

constexpr float SeaBed = WaterLevel - 2.0f;
constexpr float SeaReach = 2400.0f;  ///< metres from the middle of the city

/// A contour of the hills: how far it lies outside the wall, and its mean height, in metres.
struct Contour {
    float distance;
    float height;
};
// Distances must increase, as each neighbouring pair bounds a strip. The first strip is level, and
// the last falls away behind the highest ridge.
constexpr Contour Contours[] = {{0, 0},    {22, 0},   {55, 9},    {100, 26},
                                {160, 48}, {240, 85}, {340, 120}, {480, 60}};
constexpr size_t WoodedContours = 4;

// Uses no random numbers: neighbouring slices work out their common edge separately and must get
// the same points, or gaps would open.
Vec3 HillPoint(const Plan& plan, Vec2 onWall, const Contour& contour) {
    // Moves away from the middle of the city, not square to the wall.
    const Vec2 point = onWall + Normalized(onWall) * contour.distance;
    const float swell = 0.1f + 1.7f * Noise(point.x / 170.0f + 40.0f, point.y / 170.0f + 40.0f);
    // Hills flatten towards the shore and the river, whichever is nearer in proportion. A point
    // 150 m inland and far from the river has half its height.
    const float inland = SmoothStep(
        0, 1, std::min((point.y - plan.shore) / 300.0f, DistanceTo(plan.river, point) / 260.0f));
    return AtHeight(point,
                    Lerp(SeaBed, 0.1f + contour.height * swell * inland, Dryness(plan, point)));
}

/// The slice of the hills behind one piece of the wall.
void BuildHills(Model& model, const Plan& plan, Vec2 from, Vec2 to, Random& random) {
    for (size_t i = 1; i < std::size(Contours); ++i) {
        const Vec3 a = HillPoint(plan, from, Contours[i - 1]),
                   b = HillPoint(plan, to, Contours[i - 1]), c = HillPoint(plan, to, Contours[i]),
                   d = HillPoint(plan, from, Contours[i]);
        for (const auto& [p, q, r] : {std::array{a, b, c}, std::array{a, c, d}}) {
            const float lowest = std::min({p.y, q.y, r.y});
            // Triangles wholly under water are left out.
            if (std::max({p.y, q.y, r.y}) < WaterLevel) continue;
            const Color green =
                Lerp(Grass.Shaded(0.92f), Needles, lowest / 70.0f + random.Range(0, 0.2f));
            model.body.Paint(lowest < WaterLevel ? Sand : green).Triangle(p, q, r);

            // The cross product is twice the area, so this is one tree for every 350 square
            // metres: a triangle of 3500 gets about 10. None stand low on the banks or beyond the
            // fourth strip.
            const int trees =
                lowest < 0.0f || i > WoodedContours
                    ? 0
                    : RoundToInt(Length(Cross(q - p, r - p)) / 700.0f + random.Range(-0.5f, 0.5f));
            for (int tree = 0; tree < trees; ++tree) {
                // The square root spreads the trees evenly; without it they would crowd around p.
                const Vec3 foot = Lerp(p, Lerp(q, r, random.Value()), std::sqrt(random.Value()));
                const Prop prop = random.Chance(i == 1 ? 0.4f : 0.9f) ? Prop::Pine : Prop::Oak;
                model.props.push_back(
                    {prop, foot, random.Range(0, 360), random.Range(1.1f, 1.7f), false});
            }
        }
    }
}

void AddWater(Scenery& scenery, const Outline& outline) {
    Model model;
    Fill(model.water.Paint(Water), outline, WaterLevel - 0.02f);
    scenery.Add(model);
}

}  // namespace

float Dryness(const Plan& plan, Vec2 point) {
    // Rises from 0 at the shore to 1 at 50 m inland, and from 0 at 30 m from the river to 1 at 50
    // m. The lower value counts, so 25 m inland gives at most 0.5.
    return Clamp01(
        std::min((point.y - plan.shore) / 50.0f, (DistanceTo(plan.river, point) - 30.0f) / 20.0f));
}

void BuildOutskirts(Scenery& scenery, const Layout& layout, Random& random) {
    const Plan& plan = layout.plan;
    const Path wall = Opened(Subdivided(layout.outskirts.inner, 45.0f));
    Model parapet;
    AddParapet(parapet, wall);
    scenery.Add(parapet);
    for (size_t i = 1; i < wall.size(); ++i) {
        Model model;
        // Where the ground may sink at either end, stonework reaches down to the sea bed so that
        // no gap shows under the wall.
        if (std::min(Dryness(plan, wall[i - 1]), Dryness(plan, wall[i])) < 1.0f) {
            Upright(model.body.Paint(Stone.Shaded(0.85f)), wall[i], wall[i - 1], SeaBed, 0.0f);
        }
        BuildHills(model, plan, wall[i - 1], wall[i], random);
        scenery.Add(model);
    }

    // The beach line is where Dryness reaches 1 on the shore side, so the sea runs in under the
    // whole slope.
    const float beach = plan.shore + 50.0f, north = BoundsOf(layout.outskirts.roads).Max().y;
    AddWater(scenery, Rectangle({2 * SeaReach, SeaReach}, {0, beach - SeaReach / 2}));
    // A square of 600 m whose near edge lies on the northern bound, centred on the river's x
    // there.
    AddWater(scenery, Rectangle(Vec2(600.0f), NearestOn(plan.river, {0, north}) * Vec2(1, 0) +
                                                  Vec2(0, north + 300.0f)));
}

}  // namespace Tarmavion::Content::City
