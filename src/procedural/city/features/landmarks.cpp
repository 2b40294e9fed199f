/*
 * Models the sights of the city, each from its plot's size and a set of fixed measures. Small
 * helpers for portals, spires, halls, fountains and stalls do the repeated work, and the builders
 * place them in the plot's axes. Helpers that push a transform pop it again before they return, so
 * a caller's own transform stays in force. Flat ornaments on a wall stand a few centimetres apart
 * in depth, which keeps the nearer one visible.
 */
#include "procedural/city/features/features.h"
#include "procedural/city/plan/layout.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;
using namespace Palette;

constexpr Color Slate = Tiles[3];

/// An arched opening with a pale surround, on a wall that faces +z.
void AddPortal(MeshBuilder& mesh, Vec3 foot, Vec2 size, Color color) {
    // The surround lies 0.08 off the wall and the opening 0.16, so the opening shows in front. A
    // door of 3.2 by 7 gets a surround of 4.0 by 7.6.
    Arch(mesh.Paint(White), foot + Vec3(0, 0, 0.08f), size + Vec2(0.8f, 0.6f), true);
    Arch(mesh.Paint(color), foot + Vec3(0, 0, 0.16f), size, true);
}

void AddSpire(MeshBuilder& mesh, Vec3 foot, float radius, float height, int sides) {
    // Half a facet's turn, 45 degrees for four sides, brings a flat side to the front instead of a
    // corner, in line with the square towers below. The radius reaches to the corners: 3.6 with
    // four sides makes a base about 5.1 wide.
    mesh.Push(foot, Euler(0, 180.0f / sides, 0))
        .Lathe({{radius, 0}, {0, height}}, sides, 0.0f)
        .Pop();
}

void BuildBellTower(Model& model, Vec2 at) {
    constexpr float side = 10.0f, top = 38.0f;
    model.Block(at, Vec2(side), top, Stone);
    // The piers stand 4.7 from the middle and are 1.6 wide, so they reach 5.5, past the wall at 5
    // and the white bands at 5.4. They end 1.5 above the wall, where the pinnacles start.
    for (Vec2 corner : Rectangle(Vec2(side - 0.6f), at))
        Prism(model.solid.Paint(Stone.Shaded(0.92f)), Rectangle(Vec2(1.6f), corner), 0, top + 1.5f);
    MeshBuilder& mesh = model.body.Push(AtHeight(at, 0));
    for (float y : {12.0f, 25.0f, top})
        mesh.Paint(White).Box({0, y, 0}, {side + 0.8f, 0.6f, side + 0.8f});
    // Each quarter turn brings another wall to z = side / 2, so one set of portals and one corner
    // pinnacle per pass serve all four sides.
    for (int face = 0; face < 4; ++face) {
        mesh.Push({}, Euler(0, 90.0f * face, 0));
        for (float x : {-1.9f, 1.9f}) AddPortal(mesh, {x, 27.5f, side / 2}, {1.8f, 8.0f}, Iron);
        AddPortal(mesh, {0, 14.5f, side / 2}, {2.4f, 8.0f}, Glass);
        AddSpire(mesh.Paint(Copper), {side / 2 - 0.3f, top + 1.5f, side / 2 - 0.3f}, 1.2f, 5.0f, 4);
        mesh.Pop();
    }
    // The turns are popped by now, so this door is on the front alone.
    AddPortal(mesh, {0, 0, side / 2}, {3.2f, 7.0f}, Bark);
    AddSpire(mesh.Paint(Copper), {0, top, 0}, 4.9f, 24.0f, 8);
    // The closing Pop undoes the move to `at` from the top of the mesh work.
    mesh.Paint(Gold).Sphere({0, top + 24.0f, 0}, 0.6f, 6).Pop();
}

void AddRoseWindow(MeshBuilder& mesh, Vec3 center) {
    mesh.Paint(White).Disc(center + Vec3(0, 0, 0.1f), Axis::Forward, 4.2f, 16);
    for (int i = 0; i < 8; ++i) {
        // Petals at 2.6 with radius 0.95 lie just under 2 apart, so neighbours don't touch. They
        // reach in to 1.65, which clears the red centre of 1.3 at the same depth.
        const Vec3 petal(DirectionOf(45.0f * i) * 2.6f, 0.2f);
        mesh.Paint(i % 2 ? Blue : Navy).Disc(center + petal, Axis::Forward, 0.95f, 8);
    }
    mesh.Paint(Red).Disc(center + Vec3(0, 0, 0.2f), Axis::Forward, 1.3f, 8);
}

/// A gabled hall that runs along z.
void BuildNave(Model& model, Vec2 at, Vec2 size, float eaves, float rise) {
    model.Block(at, size, eaves, Stone);
    // The ridge of a roof runs along its x, so it is turned by 90 degrees and its size is given as
    // length, then width. The extra 0.8 makes eaves of 0.4 on both sides.
    Roof(model.body.Push(AtHeight(at, eaves), Euler(0, 90, 0)), {}, {size.y, size.x + 0.8f}, rise,
         0, Slate, Stone);
    model.body.Pop();
}

/// A basin that one can wade into, round a column with a bowl.
void BuildFountain(Model& model, Vec2 at, float radius) {
    // All measures below are for a radius of 6 and are scaled in height too: a fountain of 11 has
    // a rim 1.47 high instead of 0.8.
    const Vec3 foot = AtHeight(at, 0), scale(radius / 6.0f);
    MeshBuilder& stone = model.solid.Push(foot, {}, scale).Paint(Stone);
    stone.Lathe({{6, 0}, {6, 0.8f}, {5.4f, 0.8f}, {5.4f, 0.4f}}, 16);
    stone
        .Lathe({{1.0f, 0.4f},
                {0.5f, 2.0f},
                {2.6f, 2.7f},
                {0.4f, 2.7f},
                {0.3f, 3.9f},
                {1.3f, 4.4f},
                {0, 4.4f}},
               10)
        .Pop();
    // The stone leaves the floor open between rim and column; this disc closes it at 0.4. The
    // water lies 0.15 above it, and both reach 5.5, slightly into the rim, whose inner face is at
    // 5.4, so that no gap shows.
    Fill(model.barrier.Push(foot, {}, scale), Ellipse(Vec2(5.5f), 16), 0.4f);
    model.barrier.Pop();
    MeshBuilder& mesh = model.body.Push(foot, {}, scale);
    mesh.Paint(Lerp(Water, White, 0.25f)).Disc({0, 0.55f, 0}, Axis::Up, 5.5f, 16);
    mesh.Paint(Color::Hex(0xDDF1F7)).Lathe({{0.15f, 4.4f}, {0.5f, 6.0f}, {0, 6.5f}}, 6).Pop();
}

void BuildStall(const Site& site, Vec2 at) {
    const Color cloth = site.random.Pick(Accents);
    MeshBuilder& mesh = site.model.detail.Push(AtHeight(at, 0));
    Prism(mesh.Paint(Wood), Rectangle({4.0f, 2.0f}), 0, 0.85f);
    // Five gabled strips of 0.9 make up the 4.5 of the cloth below them, from x = -1.8 to 1.8 in
    // their middles, with the stall's colour on both outer ones.
    for (int i = 0; i < 5; ++i) {
        const Color stripe = i % 2 ? White : cloth;
        Roof(mesh, {0.9f * (i - 2), 2.4f, 0}, {0.9f, 3.4f}, 0.9f, 0, stripe, stripe);
    }
    mesh.Paint(cloth).Box({0, 2.3f, 0}, {4.5f, 0.2f, 3.4f});
    for (float x : {-1.3f, 0.0f, 1.3f}) {
        Prism(mesh.Paint(site.random.Pick(std::array{Red, Orange, Yellow, Leaves})),
              Rectangle({1.1f, 1.6f}, {x, 0}), 0.85f, 1.08f);
    }
    for (float x : {-2.0f, 2.0f})
        mesh.Paint(White).Cylinder({x, 0, 0}, {x, 2.3f, 0}, 0.06f, 4, false);
    mesh.Pop();
    // One box the size of the counter stands for the whole stall; the awning reaches 0.7 beyond it
    // at front and back.
    site.model.Obstruct(at, {4.0f, 2.0f}, 2.4f);
}

/// Posts round a plinth, too close together for a car and far enough out that its nose meets
/// them before a wheel meets the plinth; people on foot pass between them.
void AddBollardRing(Model& model, float radius, float spacing) {
    // Rounding up keeps the gap at or below `spacing` and closes the ring evenly: a radius of 11.6
    // at 1.55 gives 48 posts about 1.52 apart.
    const int count = static_cast<int>(std::ceil(2.0f * Pi * radius / spacing));
    for (int i = 0; i < count; ++i) {
        const Vec2 at = DirectionOf(360.0f * i / count) * radius;
        Prism(model.solid.Paint(Iron), Ellipse(Vec2(0.14f), 6, at), 0, 0.95f);
        Prism(model.detail.Paint(White), Ellipse(Vec2(0.15f), 6, at), 0.7f, 0.8f);
    }
}

}  // namespace

void BuildMonument(const Site& site) {
    Model& model = site.model;
    const float radius = site.Size().x / 2;
    Fill(model.Ground(Surface::Paving, Cobbles), Ellipse(Vec2(radius), 24), Topping);
    // Steps for people: too high for a wheel, and ringed with bollards so that no car gets
    // its belly onto one.
    for (int step = 0; step < 3; ++step) {
        // The steps have radii of 10, 8.7 and 7.4 and tops at 0.45, 0.9 and 1.35.
        Prism(model.solid.Paint(Kerb), Ellipse(Vec2(10.0f - 1.3f * step), 8), 0.45f * step,
              0.45f * (step + 1));
    }
    AddBollardRing(model, 11.6f, 1.55f);
    model.Block({}, Vec2(6.4f), 7.0f, Stone);
    MeshBuilder& mesh = model.body.Paint(White).Box({0, 7.2f, 0}, {7.4f, 0.7f, 7.4f});
    mesh.Lathe(
        {{2.6f, 7.5f}, {1.9f, 9.0f}, {1.45f, 33.0f}, {2.6f, 34.6f}, {2.6f, 35.2f}, {0, 35.2f}}, 12);
    // The column tapers from 1.9 to 1.45, and the rings shrink with it: at y = 15 the ring is 1.84
    // against 1.79, at y = 27 it is 1.67 against 1.56. A change to the column's profile must keep
    // them outside it.
    for (float y : {15.0f, 21.0f, 27.0f})
        mesh.Paint(Gold).Cylinder({0, y, 0}, {0, y + 0.7f, 0}, 2.05f - y * 0.014f, 12, false);

    // A winged wheel.
    mesh.Cone({0, 35.2f, 0}, {0, 37.0f, 0}, 1.2f, 0.4f, 8, false);
    mesh.Push({0, 39.0f, 0}, Euler(90, 0, 0))
        .Torus({}, 1.9f, 0.42f, 14, 5)
        .Pop()
        .Sphere({0, 39, 0}, 0.8f, 8);
    // Three feathers to a wing, each ending 0.6 nearer and 1.7 lower than the one before.
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            mesh.Cone({side * 0.5f, 39.0f, 0}, {side * (6.2f - 0.6f * i), 43.0f - 1.7f * i, 0},
                      0.7f, 0.15f, 4, false);
        }
    }
    for (int face = 0; face < 4; ++face) {
        Arch(mesh.Push({}, Euler(0, 90.0f * face, 0)).Paint(Copper), {0, 2.2f, 3.25f}, {3.0f, 4.0f},
             false);
        mesh.Pop();
    }
    for (const Station& at : StationsAlong(Opened(Ellipse(Vec2(radius + 3.5f), 24)), 4.4f)) {
        model.Place(Prop::Flowers, AtHeight(at.point, 0), at.Heading(), 1.2f);
    }
}

void BuildCathedral(const Site& site) {
    Model& model = site.model;
    // The 9 taken from the depth leaves 1 before the front and 8 behind the nave, which is the
    // radius of the apse, so the apse ends on the plot's back edge.
    const float front = site.Size().y / 2, length = site.Size().y - 9.0f;
    BuildNave(model, {0, front - length / 2 - 1.0f}, {16.0f, length}, 24.0f, 10.0f);
    // The lower, wider hall makes the aisles. It starts 10 behind the front edge, just where the
    // bell towers end.
    BuildNave(model, {0, front - length / 2 - 5.0f}, {29.0f, length - 10.0f}, 12.0f, 6.0f);
    model.Block({0, -14.0f}, {44.0f, 14.0f}, 24.0f, Stone);
    Roof(model.body, {0, 24.0f, -14.0f}, {44.0f, 14.8f}, 9.5f, 0, Slate, Stone);
    AddSpire(model.body.Paint(Copper), {0, 31.0f, -14.0f}, 2.4f, 19.0f, 8);
    const Vec2 apse(0, front - length - 1.0f);
    Prism(model.solid.Paint(Stone), Ellipse(Vec2(8.0f), 8, apse), 0, 20.0f);
    AddSpire(model.body.Paint(Slate), AtHeight(apse, 20.0f), 8.6f, 9.0f, 8);
    AddPortal(model.body, {0, 0, front - 1.0f}, {6.0f, 11.0f}, Bark);
    AddRoseWindow(model.body, {0, 19.0f, front - 1.0f});

    for (float side : {-1.0f, 1.0f}) {
        BuildBellTower(model, {side * 12.0f, front - 5.0f});
        // After this turn +z points out of the side wall, and x = -side * along is the point
        // `along` on the plot's z. That is why the transept's door, at z = -14, has x = side * 14
        // on both sides.
        MeshBuilder& mesh = model.body.Push({}, Euler(0, side * 90.0f, 0));
        AddPortal(mesh, {side * 14.0f, 0, 22.0f}, {4.0f, 8.0f}, Bark);
        AddRoseWindow(mesh, {side * 14.0f, 17.5f, 22.0f});
        // One bay every 7, with the lower window on the aisle wall at 14.5 and the upper on the
        // nave wall at 8. For a front of 40 the bays are at -3, 4, 11, 18 and 25.
        for (float along = -3.0f; along < front - 12.0f; along += 7.0f) {
            const float x = -side * along;
            AddPortal(mesh, {x, 3.0f, 14.5f}, {2.4f, 7.0f}, Glass);
            AddPortal(mesh, {x, 17.0f, 8.0f}, {2.4f, 5.5f}, Glass);
            // Half a bay further on, so that piers and buttresses stand between windows.
            const Vec2 pier(x - side * 3.5f, 15.0f);
            // The turn above applies to the body mesh alone, so the solid mesh needs the same one
            // for its pier.
            Prism(model.solid.Push({}, Euler(0, side * 90.0f, 0)).Paint(Stone.Shaded(0.92f)),
                  Rectangle({1.1f, 1.8f}, pier), 0, 15.0f);
            model.solid.Pop();
            mesh.Beam(AtHeight(pier, 14.0f), {pier.x, 21.5f, 8.0f}, {0.7f, 0.9f});
            AddSpire(mesh.Paint(White), AtHeight(pier, 15.0f), 0.9f, 3.5f, 4);
        }
        mesh.Pop();
    }
}

void BuildMarket(const Site& site) {
    Model& model = site.model;
    // The hall is 16 deep and its middle 9 from the back edge, which leaves 1 behind it and the
    // rest of the plot in front for the square.
    const Vec2 half = site.Size() / 2.0f, hall(46.0f, 16.0f), at(0, 9.0f - half.y);
    const float front = at.y + hall.y / 2;
    model.Block(at, hall, 6.5f, Bricks[0]);
    model.Walls(Rectangle(hall, at), 6.5f, 10.0f, {Bricks[0], Windows::Tall, 3.0f, 3.5f});
    Roof(model.body, AtHeight(at, 10.0f), hall + 1.0f, 5.5f, 6.0f, Copper, Copper);
    for (int i = -3; i <= 3; ++i) AddPortal(model.body, {6.2f * i, 0, front}, {3.6f, 5.2f}, Iron);
    model.Signboard("MARKET", {0, 8.2f, front + 0.1f}, 0, {13.0f, 2.2f}, Green);
    Prism(model.body.Paint(White), Rectangle(Vec2(4.4f), at), 13.0f, 20.5f);
    // The turret's face is at 2.2, the dial at 2.25 and the hands at 2.3, each just in front of
    // the last.
    model.body.Paint(Navy).Disc({0, 18.2f, at.y + 2.25f}, Axis::Forward, 1.5f, 12);
    model.body.Paint(Gold)
        .Box({0, 18.7f, at.y + 2.3f}, {0.2f, 1.2f, 0.1f})
        .Box({0.4f, 18.2f, at.y + 2.3f}, {0.9f, 0.2f, 0.1f});
    AddSpire(model.body.Paint(Copper), AtHeight(at, 20.5f), 3.6f, 6.0f, 4);

    BuildFountain(model, {0, 10.0f}, 5.0f);
    // Stalls fill whatever the plot offers, in mirrored pairs from x = 12 outward, which keeps the
    // middle free for the fountain. They share one generator, so a plot with more stalls in a row
    // also recolours the later ones.
    for (float z = front + 9.0f; z < half.y; z += 10.5f) {
        for (float x = 12.0f; x < half.x; x += 8.5f) {
            for (float side : {-1.0f, 1.0f}) BuildStall(site, {side * x, z});
        }
    }
}

void BuildGardens(const Site& site) {
    Model& model = site.model;
    const float radius = site.Size().x / 2;
    const auto ring = [](float size) { return Ellipse(Vec2(size), 32); };
    MeshBuilder& gravel = model.Ground(Surface::Gravel, Sand);
    // The outer walk and the centre lie at twice the height of the cross paths. Each path runs 1
    // into both, so the joints have no gap and the overlaps don't flicker.
    Band(gravel, ring(radius), 2 * Topping, ring(radius - 7.0f), 2 * Topping);
    Fill(gravel, ring(19.0f), 2 * Topping);
    BuildFountain(model, {}, 11.0f);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const Vec2 out = DirectionOf(90.0f * quarter);
        Ribbon(gravel, {out * 18.0f, out * (radius - 6.0f)}, 7.0f, Topping);
        // Beds from 20 to 70 degrees leave the paths at 0 and 90 open. Beds and trees keep fixed
        // distances from the fountain; only the benches and the outer walk follow the plot's size.
        for (float turn = 20.0f; turn < 75.0f; turn += 10.0f) {
            const float heading = 90.0f * quarter + turn;
            model.Place(Prop::Flowers, AtHeight(DirectionOf(heading) * 22.0f, 0), heading + 90.0f,
                        1.3f);
        }
        for (float turn : {25.0f, 45.0f, 65.0f}) {
            const float heading = 90.0f * quarter + turn;
            model.Place(Prop::Cherry, AtHeight(DirectionOf(heading) * 30.0f, 0), heading, 1.15f);
            model.Place(Prop::Bench, AtHeight(DirectionOf(heading) * (radius + 1.0f), 0),
                        heading + 180.0f);
        }
    }
}

void BuildWalk(const Site& site) {
    site.Pave(Surface::Gravel, Sand);
    const Vec2 half = site.Size() / 2.0f;
    // The lanterns stand in pairs, half a metre outside the gravel.
    for (const Station& at : StationsAlong({{0, -half.y}, {0, half.y}}, 16.0f)) {
        for (float side : {-1.0f, 1.0f})
            site.model.Place(Prop::Lantern, AtHeight(at.Beside(side * (half.x + 0.5f)), 0));
    }
}

void BuildHill(const Site& site) {
    constexpr int rings = 8;
    // The profile goes from the rim to the top, with its distance as a fraction of the plot's
    // width. It is sampled along the plot's x alone, in world coordinates as HillHeight takes
    // them, and sunk by 0.08 so that things laid at the hill's own height show above the turf.
    std::vector<Vec2> profile;
    for (int ring = rings; ring >= 0; --ring) {
        const float out = 0.5f * ring / rings;
        const float y = HillHeight(site.place, site.place.plot.ToWorld({out * site.Size().x, 0}));
        profile.push_back({out, y - 0.08f});
    }
    MeshBuilder& turf =
        site.model.Ground(Surface::Grass, site.place.height > 10.0f ? ForestFloor : Grass);
    // The scale turns the fractions into metres, separately for x and z, so an oblong plot gets an
    // oval hill. Heights keep a scale of 1, as the profile holds them in metres.
    turf.Push({}, {}, AtHeight(site.Size(), 1.0f)).Lathe(profile, 20, 180.0f).Pop().SmoothNormals();
}

void BuildLighthouse(const Site& site) {
    MeshBuilder& mesh = site.model.body;
    mesh.Paint(Rock).Lathe(
        {{site.Size().x / 2, WaterLevel - 1.0f}, {10.0f, -1.0f}, {7.0f, 1.0f}, {0, 1.2f}}, 7, 0.0f);
    // Five bands of 5 from y = 1 to 26. Each ends with the radius at which the next begins, 3.8 to
    // 3.5 and at last 2.6 to 2.3, so the tower has no ledges.
    for (int band = 0; band < 5; ++band) {
        const auto radius = [](int i) { return 3.8f - 0.3f * i; };
        mesh.Paint(band % 2 ? Red : White)
            .Cone({0, 1 + 5.0f * band, 0}, {0, 6 + 5.0f * band, 0}, radius(band), radius(band + 1),
                  12, false);
    }
    mesh.Paint(Iron).Cylinder({0, 26, 0}, {0, 26.7f, 0}, 3.3f, 12);
    mesh.Paint(Gold).Cylinder({0, 26.7f, 0}, {0, 29.5f, 0}, 1.8f, 8, false);
    AddSpire(mesh.Paint(Red), {0, 29.5f, 0}, 2.5f, 2.6f, 8);
}

}  // namespace Tarmavion::Content::City
