/*
 * Builds the large working sites: construction, container storage, tanks, a dock with its ship,
 * and a quarry. The public builders at the end lay out a site by calling the helpers above them
 * with fixed positions or with stations spread over the site's size. Helpers that take a Site draw
 * random numbers from it, so adding or reordering calls changes what comes after them. Those that
 * take only a Model give the same shape for the same arguments. Meshes keep a current paint and a
 * stack of transforms, so a Push needs its Pop before the next helper uses that mesh.
 */
#include "procedural/city/features/features.h"
#include "procedural/city/plan/layout.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;
using namespace Palette;

constexpr Vec3 Container(12.2f, 2.6f, 2.5f);

/// Containers that lie along x, `rows` abreast and up to `tallest` high.
void StackContainers(const Site& site, Vec3 foot, int rows, int tallest) {
    for (int row = 0; row < rows; ++row) {
        // Centres the rows on the foot. Three rows lie at -2.6, 0 and 2.6, which is the width of
        // 2.5 plus a gap of 0.1.
        const Vec2 at(foot.x, foot.z + (row - (rows - 1) / 2.0f) * (Container.z + 0.1f));
        const Outline outline = Rectangle(OnGround(Container), at);
        float y = foot.y;
        Color color;
        // At least one container is laid, so `color` is set by the time the lid is filled, and the
        // lid matches the topmost container.
        for (int count = site.random.Int(1, tallest + 1); count > 0; --count, y += Container.y) {
            color = site.random.Pick(Freight);
            site.model.Walls(outline, y, y + Container.y, {color, Windows::Ribs, 0.45f});
        }
        Fill(site.model.body.Paint(color), outline, y);
        // Obstruct starts its box at height 0 whatever `foot.y` is, so a stack on the ship's deck
        // also blocks the space below it.
        site.model.Obstruct(at, OnGround(Container), y);
    }
}

/// Stacks with lanes between them, wide enough to drive through.
void FillWithContainers(const Site& site, Vec2 center, Vec2 size) {
    const Vec2 half = size / 2.0f;
    for (const Station& column : StationsAlong({{-half.x, 0}, {half.x, 0}}, 22.0f)) {
        for (const Station& row : StationsAlong({{0, -half.y}, {0, half.y}}, 21.0f)) {
            const Vec3 foot = AtHeight(center + column.point + row.point, 0);
            // Three rows of containers take 12.2 by 7.7, so the painted frame of 13.4 by 9 leaves
            // at least 0.6 round them. Where stations are the full 22 and 21 apart, the lanes are
            // 8.6 and 12 wide.
            site.PaintLine(Opened(Rectangle({13.4f, 9.0f}, OnGround(foot))), 0.18f, Yellow);
            if (site.random.Chance(0.8f)) {
                StackContainers(site, foot, 3, 3);
            } else {
                site.model.Place(Prop::Pallets, foot, site.random.Range(0, 90));
            }
        }
    }
}

void AddHeap(Model& model, Vec2 at, float radius, Color color) {
    // The profile below has a radius of 1 and is scaled all ways by `radius`, so a heap of radius
    // 9 is 3.5 high. Its rim starts below zero, which sinks the edge into the ground and leaves no
    // gap.
    model.Ground(Surface::Sand, color).Push(AtHeight(at, 0), {}, Vec3(radius));
    model.Ground(Surface::Sand, color)
        .Lathe({{1, -0.02f}, {0.6f, 0.14f}, {0.2f, 0.36f}, {0, 0.39f}}, 9, 0.0f)
        .Pop();
}

void BuildExcavator(Model& model, Vec2 at, float heading) {
    MeshBuilder& mesh = model.detail.Push(AtHeight(at, 0), Euler(0, heading, 0));
    for (float x : {-1.2f, 1.2f})
        mesh.Paint(Black).RoundedBox({x, 0.45f, 0}, {0.7f, 0.9f, 4.4f}, 0.3f);
    mesh.Paint(Yellow)
        .Box({0, 1.6f, -0.4f}, {2.8f, 1.3f, 3.6f})
        .Box({-0.7f, 3.25f, 0.6f}, {1.4f, 0.12f, 1.6f});
    mesh.Beam({0.5f, 1.8f, 1.0f}, {0.5f, 5.4f, 4.2f}, {0.5f, 0.7f})
        .Beam({0.5f, 5.4f, 4.0f}, {0.5f, 1.6f, 6.8f}, {0.4f, 0.5f});
    mesh.Paint(Glass).Box({-0.7f, 2.7f, 0.6f}, {1.3f, 1.0f, 1.5f});
    mesh.Paint(Iron).Beam({0.5f, 1.8f, 6.9f}, {0.5f, 0.6f, 6.2f}, {1.3f, 0.9f}).Pop();
    // Obstacles don't take part in the mesh's pushed transform, so the position and heading are
    // given again here. The width of 3.1 is the distance between the tracks, 2.4, plus the 0.7 of
    // one track.
    const Plot body{at, {3.1f, 4.4f}, heading};
    model.obstacles.push_back({body, 0, 3.0f});
    // The bucket hangs low enough to walk into; the arm above it is out of reach.
    model.obstacles.push_back({{body.ToWorld({0.5f, 6.5f}), {1.4f, 1.2f}, heading}, 0, 2.0f});
}

void BuildTowerCrane(Model& model, Vec2 at, float height, float heading) {
    // This base is the crane's only obstacle, and it keeps to the model's axes whatever the
    // heading.
    model.Block(at, Vec2(4.5f), 1.2f, Concrete);
    MeshBuilder& mesh = model.body.Push(AtHeight(at, 0), Euler(0, heading, 0)).Paint(Yellow);
    Truss(mesh, {}, {0, height + 6.0f, 0}, 2.4f);
    Truss(mesh, {0, height, -13.0f}, {0, height, 38.0f}, 1.9f);
    mesh.Paint(Iron);
    for (float z : {-12.0f, 28.0f})
        mesh.Cylinder({0, height + 6.0f, 0}, {0, height + 1.0f, z}, 0.09f, 3, false);
    mesh.Cylinder({0, height, 24.0f}, {0, height - 13.0f, 24.0f}, 0.07f, 3, false);
    // The load's top is at height - 13, just where the rope ends. Change the two together.
    mesh.Paint(Red).Box({0, height - 13.3f, 24.0f}, {7.0f, 0.6f, 0.6f});
    mesh.Paint(Concrete).Box({0, height - 1.5f, -11.0f}, {2.2f, 3.0f, 3.5f});
    mesh.Paint(White).Box({1.9f, height - 2.0f, 1.0f}, {1.6f, 2.0f, 2.4f}).Pop();
}

/// Floors on columns. A car can drive between those of the ground floor.
void BuildSkeleton(Model& model, Vec2 at, int floors) {
    constexpr float bay = 8.0f, storey = 4.0f;
    constexpr int columns = 5, rows = 3;
    const Vec2 size = Vec2(columns - 1, rows - 1) * bay;
    for (int floor = 1; floor <= floors; ++floor) {
        model.body.Paint(Kerb).Box(AtHeight(at, storey * floor), AtHeight(size + 2.0f, 0.4f));
    }
    Sides(model.body.Paint(Orange), Opened(Rectangle(size + 2.1f, at)), storey * floors,
          storey * floors + 1.2f);
    // The walls start one storey up, which keeps the ground floor open, and stop about halfway.
    // The division is in whole numbers: 7 floors give walls from 4 to 16, and 3 floors from 4 to
    // 8.
    model.Walls(Rectangle(size + 1.0f, at), storey, storey * (floors / 2 + 1),
                {Bricks[1], Windows::Wide, 4.0f, storey});
    for (int i = 0; i < columns * rows; ++i) {
        // Walks the grid row by row: i = 7 gives column 2 of row 1, the middle of the plan. Each
        // column is an obstacle of its own, so 7.3 m stay free between neighbours, and it rises 3
        // m above the top slab.
        model.Block(at - size / 2.0f + Vec2(i % columns, i / columns) * bay, Vec2(0.7f),
                    storey * floors + 3.0f, Concrete);
    }
}

/// Its portal spans the quay's road, and its boom reaches out over the water.
void BuildQuayCrane(Model& model, float x, float landSide, float seaSide, Color color) {
    constexpr float height = 27.0f;
    for (float side : {x - 7.0f, x + 7.0f}) {
        for (float z : {landSide, seaSide}) model.Block({side, z}, Vec2(1.3f), height, color);
        // The beams set no paint and rely on the colour that Block has just left on `body`.
        model.body.Beam({side, 11.0f, landSide}, {side, 11.0f, seaSide}, Vec2(1.1f));
        model.body.Beam({side, 11.0f, landSide}, {side, height, seaSide}, Vec2(0.7f));
        model.body.Beam({side, height, seaSide}, {x, height + 14.0f, seaSide}, Vec2(0.8f));
    }
    for (float z : {landSide, seaSide}) model.body.Box({x, height, z}, {15.3f, 1.5f, 1.4f});
    // The boom runs from 29 behind the sea legs to 37 beyond them.
    model.body.Paint(White).Box({x, height + 1.4f, seaSide + 4.0f}, {3.4f, 1.6f, 66.0f});
    // The paint at the end of this chain is for the cables in the loop below; the box itself stays
    // white.
    model.body.Box({x, height + 4.0f, landSide - 3.0f}, {6.0f, 3.8f, 9.0f}).Paint(Iron);
    for (float z : {landSide - 3.0f, seaSide + 32.0f}) {
        model.body.Cylinder({x, height + 14.0f, seaSide}, {x, height + 2.0f, z}, 0.16f, 3, false);
    }
}

void BuildShip(const Site& site, Vec2 at) {
    constexpr float deck = 4.0f;
    Model& model = site.model;
    Outline hull{{-75, -8}, {-75, 8}, {-68, 11}, {52, 11},  {68, 7},
                 {80, 0},   {68, -7}, {52, -11}, {-68, -11}};
    for (Vec2& point : hull) point += at;
    Sides(model.body.Paint(Red), Opened(hull), WaterLevel - 1.0f, WaterLevel + 1.6f);
    Sides(model.body.Paint(Navy), Opened(hull), WaterLevel + 1.6f, deck);
    Fill(model.body.Paint(Tiles[1]), hull, deck);
    const Vec2 castle = at - Vec2(58.0f, 0);
    model.Walls(Rectangle({12.0f, 18.0f}, castle), deck, deck + 12.0f,
                {White, Windows::Sash, 2.5f, 3.0f});
    model.Walls(Rectangle({12.0f, 18.0f}, castle), deck + 12.0f, deck + 15.0f,
                {White, Windows::Ribbon});
    model.body.Paint(White).Box(AtHeight(castle, deck + 15.2f), {13.0f, 0.4f, 23.0f});
    Prism(model.body.Paint(Orange), Ellipse({3.0f, 2.2f}, 8, castle - Vec2(10.0f, 0)), deck,
          deck + 19.0f);
    // Seven stacks fit, at x = -42 to 39. They start clear of the castle, whose front is at -52,
    // and end at 45.1, before the hull narrows at 52.
    for (float x = -42.0f; x < 50.0f; x += 13.5f)
        StackContainers(site, AtHeight(at + Vec2(x, 0), deck), 7, 3);
    for (float side : {-1.0f, 1.0f}) {
        // The hull's sides are at 11, so the name floats 0.1 outside them. The heading comes to 0
        // for the +1 side and to 180 for the other.
        model.Write(site.place.text, AtHeight(at + Vec2(35.0f, side * 11.1f), 1.8f),
                    90.0f - side * 90.0f, 3.5f);
    }
}

}  // namespace

void BuildBuildingSite(const Site& site) {
    Model& model = site.model;
    const Vec2 half = site.Size() / 2.0f;
    BuildSkeleton(model, {-28.0f, -22.0f}, 7);
    BuildSkeleton(model, {30.0f, -26.0f}, 3);
    BuildTowerCrane(model, {0, -12.0f}, 44.0f, -70.0f);
    BuildExcavator(model, {32.0f, 14.0f}, 60.0f);
    AddHeap(model, {44.0f, 22.0f}, 9.0f, Sand);
    AddHeap(model, {-40.0f, 12.0f}, 8.0f, Gravel);
    StackContainers(site, {-44.0f, 0, 34.0f}, 2, 2);
    for (int i = 0; i < 8; ++i)
        model.Place(Prop::Pallets, {-44.0f + 12.0f * i, 0, site.random.Range(-7.0f, -2.0f)},
                    site.random.Range(0, 90));

    // Each side of the hoarding has a gate in its middle.
    const Path fence = Opened(Rectangle(site.Size()));
    for (size_t side = 1; side < fence.size(); ++side) {
        const Station gate{(fence[side - 1] + fence[side]) / 2.0f,
                           Normalized(fence[side] - fence[side - 1])};
        // A panel is half the side less 11, half the gate's width. A side of 120 gives panels of
        // 49 centred 35.5 from the middle, so they cover 11 to 60. Sides must be longer than 22.
        const float length = Distance(fence[side - 1], fence[side]) / 2 - 11.0f;
        for (float way : {-1.0f, 1.0f}) {
            const Plot panel{gate.point + gate.forward * way * (11.0f + length / 2),
                             {0.2f, length},
                             gate.Heading()};
            model.Walls(panel.Corners(), 0, 2.2f, {Teal, Windows::Ribs, 1.2f});
            model.obstacles.push_back({panel, 0, 2.2f});
        }
    }
    // The board hangs on the outer face of the hoarding and starts 15 from the middle, clear of
    // the gate, which ends at 11.
    model.Signboard(site.place.text, {22.0f, 2.6f, half.y + 0.2f}, 0, {14.0f, 3.0f}, Navy);
}

void BuildContainerYard(const Site& site) {
    FillWithContainers(site, {}, site.Size());
}

void BuildTankFarm(const Site& site) {
    constexpr float radius = 11.0f;
    const Vec2 half = site.Size() / 2.0f;
    for (const Station& row : StationsAlong({{0, -half.y}, {0, half.y}}, 40.0f)) {
        for (float x : {-half.x / 2, half.x / 2}) {
            const float top = site.random.Range(10.0f, 17.0f);
            const Vec3 foot = AtHeight(row.Beside(x), 0);
            site.model.solid.Push(foot).Paint(White);
            site.model.solid.Lathe({{radius, 0}, {radius, top}, {0, top + 2.0f}}, 16).Pop();
            // The band is 0.12 wider than the tank and has the same 16 sides, so it stays in front
            // of the wall all the way round.
            site.model.body.Paint(Red).Cylinder(foot + Vec3(0, top - 3.0f, 0),
                                                foot + Vec3(0, top - 1.6f, 0), radius + 0.12f, 16,
                                                false);
        }
        // The pipe runs from centre to centre, and its ends are hidden inside the tanks, whose
        // walls are at least 10 high.
        site.model.body.Paint(Yellow).Cylinder(AtHeight(row.Beside(-half.x / 2), 6.0f),
                                               AtHeight(row.Beside(half.x / 2), 6.0f), 0.45f, 6,
                                               false);
    }
}

void BuildDock(const Site& site) {
    const float quay = site.Size().y / 2;
    // Shrinking by 40 and shifting by -8 leaves 28 m free on the quay's side and 12 m on the
    // opposite one.
    FillWithContainers(site, {0, -8.0f}, site.Size() - Vec2(40.0f, 40.0f));
    for (float x : {-50.0f, 0.0f, 50.0f})
        BuildQuayCrane(site.model, x, quay - 2.0f, quay + 17.5f, x == 0 ? Orange : Red);
    // The hull is 11 to a side, so its near side lies at quay + 22, beyond the cranes' sea legs at
    // 17.5 and under their booms.
    BuildShip(site, {0, quay + 33.0f});
}

void BuildQuarry(const Site& site) {
    Model& model = site.model;
    BuildExcavator(model, {-9.0f, 10.0f}, -40.0f);
    AddHeap(model, {12.0f, 14.0f}, 8.0f, Rock);
    AddHeap(model, {-12.0f, -14.0f}, 7.0f, Sand);
    // The truss climbs from the block at its foot to a point above the rock heap, which is 3.1
    // high.
    Truss(model.detail.Paint(Orange), {14.0f, 0.8f, -8.0f}, {12.0f, 7.0f, 12.0f}, 1.2f);
    model.Block({14.0f, -9.5f}, {3.5f, 4.0f}, 3.2f, Teal);
    for (int i = 0; i < 7; ++i) {
        // The boulders wind outwards in a spiral, from the centre itself to 4.2 m away for the
        // last one.
        model.Place(Prop::Boulder,
                    AtHeight(Vec2(-14.0f, 19.0f) + DirectionOf(97.0f * i) * (0.7f * i), 0),
                    50.0f * i, site.random.Range(1.0f, 2.0f));
    }
}

}  // namespace Tarmavion::Content::City
