/*
 * Builds a river block from the water up. The sheet of water and the parapet come first, and then
 * each piece of the bank becomes either one side of a bridge, where it crosses the river's line,
 * or an embankment with a chance of moored boats. Visible stone goes into the body, while unseen
 * walls go into the fence or the barrier.
 */
#include "procedural/city/land/river.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;
using namespace Palette;

constexpr float BarrierHeight = 40.0f;  ///< metres
/// How high the drone may climb: above the tallest tower, and no higher than the city's wall.
constexpr float SkyLid = 150.0f;  ///< metres
// Walls reach a metre below the water, so that their lower edges do not show.
constexpr float RiverBed = WaterLevel - 1.0f;

/// A deck that hangs from a steel bow. The river is on the right.
void BuildBridgeSide(Model& model, Vec2 from, Vec2 to) {
    constexpr int hangers = 12;
    constexpr float rise = 13.0f, deck = 1.1f, roadWidth = 16.0f;
    const Vec2 out = RightOf(Normalized(to - from));
    Upright(model.body.Paint(Red.Shaded(0.85f)), to, from, -deck, 0.0f);
    model.body.Paint(Stone.Shaded(0.6f));
    Upright(model.body, from, from - out * roadWidth, RiverBed, -0.1f);
    Upright(model.body, to - out * roadWidth, to, RiverBed, -0.1f);

    const auto bowAt = [&](int i) {
        const float along = static_cast<float>(i) / hangers;
        // A parabola that is 0 at both ends and 13 metres high in the middle; a quarter of the way
        // along it is 9.75.
        return AtHeight(Lerp(from, to, along) + out * 0.5f, rise * 4 * along * (1 - along));
    };
    for (int i = 1; i <= hangers; ++i) {
        model.body.Paint(Red).Beam(bowAt(i - 1), bowAt(i), {0.8f, 0.9f});
        // The bow has 12 pieces but 11 hangers, as its far end already meets the deck.
        if (i < hangers)
            model.body.Paint(White).Cylinder(Flat(bowAt(i)), bowAt(i), 0.09f, 3, false);
    }
    for (Vec2 end : {from, to}) {
        const Vec2 center = end + out * 0.8f;
        Prism(model.solid.Paint(Stone), Rectangle(Vec2(2.2f), center), RiverBed, 3.6f);
        // The hip is half of the roof's size, so the ridge shrinks to a point and the pillar gets
        // a pyramid for a cap.
        Roof(model.body, AtHeight(center, 3.6f), Vec2(2.6f), 1.0f, 1.3f, Copper, Copper);
    }
}

void MoorBoat(Model& model, const Station& at, Color color) {
    // Points run clockwise from above, so that the sides face outwards. Heights below are relative
    // to the water because of the pushed pose, which has to be popped before the body is used
    // again.
    const Outline hull{{-1.7f, -5}, {-2, 2}, {0, 6}, {2, 2}, {1.7f, -5}};
    MeshBuilder& mesh =
        model.body.Push(AtHeight(at.Beside(4.0f), WaterLevel), Euler(0, at.Heading(), 0));
    Sides(mesh.Paint(color), Opened(hull), 0, 1.0f);
    Fill(mesh.Paint(Wood), hull, 1.0f);
    Prism(mesh.Paint(Glass), Rectangle({2.4f, 3.8f}, {0, -1}), 1.0f, 2.2f);
    Prism(mesh.Paint(White), Rectangle({2.7f, 4.4f}, {0, -1}), 2.2f, 2.45f);
    mesh.Pop();
}

}  // namespace

void AddParapet(Model& model, const Outline& outline, bool fence) {
    constexpr float thickness = 0.4f, height = 0.85f;
    // A negative inset grows the outline, putting the wall's thickness on its left.
    const Outline face = Inset(outline, -thickness);
    Sides(model.body.Paint(Stone), Opened(face), 0, height);
    Band(model.body, face, height, outline, height);
    // The reversed outline turns this face the opposite way from the first.
    Sides(model.body, Opened(Outline(outline.rbegin(), outline.rend())), 0, height);
    // Up to the visible height the wall is a fence in both cases; what differs is the part above
    // it.
    Sides(model.fence, Opened(face), 0, height);
    if (!fence) return Sides(model.barrier, Opened(face), height, BarrierHeight);
    // The city's own wall goes on up to an unseen lid, so that nothing flies out over it.
    Sides(model.fence, Opened(face), height, SkyLid);
    Fill(model.fence, outline, SkyLid);
}

void BuildRiver(Model& model, const Block& block, const Plan& plan, Random& random) {
    // The water reaches the centre lines of the surrounding roads and so passes under the bridges.
    Fill(model.water.Paint(Water), block.roads, WaterLevel);
    AddParapet(model, block.inner);
    const Path bank = Opened(block.inner);
    for (size_t i = 1; i < bank.size(); ++i) {
        const Vec2 from = bank[i - 1], to = bank[i];

        // A bridge piece has neither embankment nor boats, as the river flows through there.
        if (Crossing(from, to, plan.river)) {
            BuildBridgeSide(model, from, to);
            continue;
        }
        // The ends are swapped so that the face looks at the river.
        Upright(model.body.Paint(Stone.Shaded(0.85f)), to, from, RiverBed, 0.0f);
        for (const Station& at : StationsAlong({from, to}, 28.0f)) {
            if (random.Chance(0.35f)) MoorBoat(model, at, random.Pick(Accents));
        }
    }
}

}  // namespace Tarmavion::Content::City
