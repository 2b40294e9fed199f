/*
 * Builds the meshes, solid boxes and draw distances of the city's repeated props, in metres with
 * the ground at y = 0. Small helpers add lumps, spikes and car parts to a MeshBuilder, and one
 * function for each kind of prop combines them into a PropShape. MakeShapes gathers the results in
 * a map, which ShapeOf builds on its first call and then shares with its callers. The builder
 * carries paint and transforms from one call to the next, so the order of Paint, Push, Pop,
 * AddBackFaces and MirrorX decides which faces they affect.
 */
#include "procedural/city/kit/props.h"

#include <map>

#include "procedural/city/kit/palette.h"
#include "procedural/city/kit/shapes.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;
using namespace Palette;

/// A box that stands on the ground about `at`.
Bounds Standing(Vec3 size, Vec2 at = {}) {
    // The second part of `at` is z, not height. Raising the centre by half the height puts the
    // bottom at y = 0: a box 4 m high is centred at 2 and reaches from 0 to 4.
    return {{at.x, size.y / 2, at.y}, size / 2.0f};
}

/// A faceted lump of twenty faces, darker underneath.
void AddLump(MeshBuilder& mesh, Vec3 center, Vec3 radii, Color color, float turn = 0.0f) {
    // Even corners form the upper ring and odd ones the lower, 36 degrees apart. As 0.894² +
    // 0.447² is about 1, they lie on the unit sphere, just as the two poles do.
    const auto corner = [&](int i) {
        return AtHeight(DirectionOf(36.0f * i) * 0.894f, i % 2 ? -0.447f : 0.447f);
    };
    // The inner push tilts the unit lump before the outer one stretches it, so the lump stays
    // within the given radii. Both are undone at the end.
    mesh.Push(center, Euler(0, turn, 0), radii).Push({}, Euler(turn * 0.3f, 0, 12));
    // Five rounds of four faces make the twenty. The last round, i = 8, asks for corners 10 and
    // 11, which wrap to 0 and 1 because the angle passes 360 degrees and the parity stays the
    // same.
    for (int i = 0; i < 10; i += 2) {
        mesh.Paint(color.Shaded(1.06f)).Triangle(Axis::Up, corner(i), corner(i + 2));
        mesh.Paint(color).Triangle(corner(i), corner(i + 1), corner(i + 2));
        mesh.Paint(color.Shaded(0.94f)).Triangle(corner(i + 2), corner(i + 1), corner(i + 3));
        mesh.Paint(color.Shaded(0.86f)).Triangle(Axis::Down, corner(i + 3), corner(i + 1));
    }
    mesh.Pop().Pop();
}

/// A cone with a point, which costs one face a side.
void AddSpike(MeshBuilder& mesh, float bottom, float top, float radius, int sides) {
    // The loop reads rim[i + 1] up to index `sides`, so the path has to be opened, with its first
    // point repeated at the end. The base is left without a face, and colour and placement come
    // from the builder's current state.
    const Path rim = Opened(Ellipse(Vec2(radius), sides));
    for (int i = 0; i < sides; ++i) {
        mesh.Triangle({0, top, 0}, AtHeight(rim[i], bottom), AtHeight(rim[i + 1], bottom));
    }
}

/// Light shines through leaves and cloth, so their faces are lit as if they leaned toward the sky.
MeshPtr Sunny(MeshBuilder& mesh) {
    // A level normal (1, 0, 0) becomes about (0.82, 0.57, 0). The push is shorter than a unit
    // normal, so even one that points straight down leaves a length of 0.3 and can be normalized.
    return mesh
        .Edit([](Vertex& vertex) { vertex.normal = Normalized(vertex.normal + Axis::Up * 0.7f); })
        .Build();
}

PropShape Broadleaf(Color leaves, Vec3 crown) {
    // The middle rises with the crown's own height, so the central lump clears the ground by at
    // least 3.3 m however tall the crown is. For the oak that is 3.3 + 2.4 = 5.7.
    const Vec3 middle(0, 3.3f + crown.y, 0);
    MeshBuilder near, far;
    near.Paint(Bark).Cone({0, -0.3f, 0}, middle, 0.23f, 0.11f, 5, false);
    AddLump(near, middle, crown, leaves);
    for (int i = 0; i < 4; ++i) {
        // The four side lumps climb in a spiral, from 0.36 of the crown's height below the middle
        // to 0.30 above it, while they shrink and grow lighter.
        const Vec3 out = AtHeight(DirectionOf(100.0f * i) * 0.62f, 0.22f * i - 0.36f) * crown;
        AddLump(near, middle + out, Vec3(crown.x * (0.66f - 0.03f * i)),
                leaves.Shaded(0.93f + 0.05f * i), 50.0f * i + 20.0f);
    }
    AddSpike(far.Paint(Bark), -0.3f, middle.y + 1.0f, 0.18f, 3);
    // The far mesh is drawn together with the near one, so its crown is made 7% smaller to keep it
    // from showing through the leaves.
    far.Paint(leaves).Push(middle, {}, crown * 0.93f);
    far.Lathe({{0, -0.85f}, {0.9f, -0.35f}, {0.8f, 0.45f}, {0, 0.9f}}, 4, 180.0f).Pop();
    // Too far for the trunk to show, the crown is a three-sided pyramid above another.
    MeshBuilder card;
    card.Paint(leaves).Push(middle, {}, crown * 0.93f);
    AddSpike(card, 0.0f, 0.9f, 0.95f, 3);
    // Turning the spike by 180 degrees points it downward and still leaves its faces outward,
    // which mirroring it would not. This second push is why two pops follow.
    AddSpike(card.Push({}, Euler(180, 0, 0)), 0.0f, 0.85f, 0.95f, 3);
    card.Pop().Pop();
    return {Sunny(near), 190, {Standing({0.45f, 4, 0.45f})}, Sunny(far), Sunny(card)};
}

PropShape Conifer() {
    MeshBuilder near, far;
    near.Paint(Bark).Cone({0, -0.6f, 0}, {0, 3, 0}, 0.3f, 0.22f, 5, false);
    for (int tier = 0; tier < 4; ++tier) {
        // The tiers start at 1.9, 4.0, 6.1 and 8.2 m and are over 3.9 m high, so each one reaches
        // well into the next and no trunk shows between them.
        const float bottom = 1.9f + 2.1f * tier, radius = 3.2f - 0.6f * tier;
        near.Push({}, Euler(0, 26.0f * tier, 0)).Paint(Needles.Shaded(0.9f + 0.08f * tier));
        AddSpike(near, bottom, bottom + 4.4f - 0.15f * tier, radius, 7);
        // Spikes have no base, so without this dark disc one could look up into the hollow crown.
        if (tier == 0) near.Paint(Needles.Shaded(0.7f)).Disc({0, bottom, 0}, Axis::Down, 2.9f, 5);
        near.Pop();
    }
    AddSpike(far.Paint(Needles), 1.95f, 11.6f, 2.6f, 5);
    AddSpike(far.Paint(Bark), -0.6f, 6.0f, 0.24f, 3);
    MeshBuilder card;
    AddSpike(card.Paint(Needles), 1.95f, 11.6f, 2.6f, 3);
    return {near.Build(), 150, {Standing({0.5f, 5, 0.5f})}, far.Build(), card.Build()};
}

PropShape Lumps(Color color, std::vector<Bounds> solid) {
    MeshBuilder mesh;
    // The centre is lower than the vertical radius, 0.45 against 0.9, so the lump is partly buried
    // and shows no gap at the ground.
    AddLump(mesh, {0, 0.45f, 0}, {1.1f, 0.9f, 1.0f}, color);
    AddLump(mesh, {0.8f, 0.25f, 0.4f}, {0.8f, 0.6f, 0.7f}, color.Shaded(1.1f), 40);
    return {mesh.Build(), 120, solid};
}

/// A low bed that lies along z.
PropShape Flowers() {
    constexpr Vec3 bed(0.7f, 0.42f, 1.9f);
    constexpr Color petals[] = {Red, Yellow, White, Orange, Blossom};
    MeshBuilder mesh;
    mesh.Paint(Hedge).Push({}, {}, bed).Lathe({{1, 0}, {0.75f, 0.66f}, {0, 1}}, 7).Pop();
    for (int i = 0; i < 20; ++i) {
        // Turning by the golden angle and taking the square root of the index spreads the flowers
        // evenly over the bed. The last one lies at sqrt(19.5 / 26), about 0.87 of the way to the
        // edge.
        const Vec2 at = DirectionOf(137.5f * i) * std::sqrt((i + 0.5f) / 26.0f);
        // Only the position is multiplied by the bed's size. Scaling the push instead would
        // stretch the flowers along with the bed.
        mesh.Push(AtHeight(at, 1.0f - 0.6f * LengthSquared(at)) * bed, Euler(0, 50.0f * i, 0));
        AddSpike(mesh.Paint(petals[i % 5]), -0.02f, 0.12f, 0.17f, 4);
        mesh.Pop();
    }
    return {Sunny(mesh), 90, {}};
}

PropShape Palm() {
    constexpr Vec3 crown(0.7f, 7.6f, 0);
    MeshBuilder mesh;
    mesh.Paint(Wood).Tube({{0, -0.2f, 0}, {0.08f, 2.6f, 0}, {0.3f, 5.2f, 0}, crown}, 0.19f, 5);
    // The fronds have a builder of their own so that AddBackFaces doubles them alone and not the
    // closed trunk.
    MeshBuilder fronds;
    for (int i = 0; i < 11; ++i) {
        const Vec3 left(-0.5f, 0.45f, 1.6f), right(0.5f, 0.45f, 1.6f), rib(0, 0.8f, 1.7f),
            tip(0, -0.5f, 3.6f);
        fronds.Push(crown, Euler(i % 2 ? 12 : -22, 360.0f * i / 11, 0))
            .Paint(i % 2 ? Leaves : YoungLeaves);
        fronds.Triangle({}, left, rib)
            .Triangle({}, rib, right)
            .Triangle(left, tip, rib)
            .Triangle(rib, tip, right)
            .Pop();
    }
    return {Sunny(mesh.Append(fronds.AddBackFaces())), 330, {Standing({0.4f, 4, 0.4f})}};
}

/// A cafe table with its chairs.
PropShape Parasol(Color cloth) {
    MeshBuilder mesh;
    const Path rim = Opened(Ellipse(Vec2(1.35f), 8));
    for (int i = 0; i < 8; ++i) {
        mesh.Paint(i % 2 ? White : cloth)
            .Triangle({0, 2.65f, 0}, AtHeight(rim[i], 2.1f), AtHeight(rim[i + 1], 2.1f));
    }
    // Back faces are added while the builder holds nothing but the cloth, which is seen from below
    // as well. Pole, table and chairs come later and stay single-sided.
    mesh.AddBackFaces().Paint(White).Cylinder({}, {0, 2.6f, 0}, 0.035f, 3, false);
    Prism(mesh, Ellipse(Vec2(0.45f), 6), 0.7f, 0.75f);
    for (float side : {-1.0f, 1.0f}) {
        Prism(mesh.Paint(Wood), Rectangle(Vec2(0.4f), {side * 0.8f, 0}), 0, 0.45f);
        Prism(mesh, Rectangle({0.06f, 0.4f}, {side * 1.02f, 0}), 0, 0.9f);
    }
    // The cloth stops views and anything tall; walkers and cars pass beneath it.
    const Bounds canopy = Bounds::FromMinMax({-0.95f, 2.1f, -0.95f}, {0.95f, 2.65f, 0.95f});
    return {Sunny(mesh), 120, {Standing({2.1f, 0.9f, 0.9f}), canopy}};
}

/// Hangs on a street lamp.
PropShape Banner() {
    MeshBuilder mesh;
    for (float side : {-1.0f, 1.0f}) {
        // Each half starts 0.15 m from the axis, just clear of the street lamp's pole, whose
        // radius is 0.12 m at its foot and less higher up.
        const Vec2 from(0, side * 0.15f), to(0, side * 0.8f);
        Upright(mesh.Paint(side < 0 ? Teal : Orange), from, to, 4.7f, 6.5f);
        Upright(mesh.Paint(White), from, to, 4.45f, 4.7f);
    }
    return {Sunny(mesh.AddBackFaces()), 160, {}};
}

PropShape StreetLamp() {
    MeshBuilder mesh;
    mesh.Paint(Steel).Cone({}, {0, 7.6f, 0}, 0.12f, 0.07f, 5, false);
    mesh.Tube({{0, 7.5f, 0}, {0, 8.3f, 0.6f}, {0, 8.6f, 2.0f}}, 0.06f, 4);
    mesh.Paint(Iron).Box({0, 8.6f, 2.3f}, {0.36f, 0.14f, 1.0f});
    // The lamp's housing ends at 8.6 - 0.07 = 8.53, so the disc hangs 1 cm below it and does not
    // flicker against its underside.
    mesh.Paint(White).Disc({0, 8.52f, 2.4f}, Axis::Down, 0.17f, 4);
    return {mesh.Build(), 220, {Standing({0.24f, 7, 0.24f})}};
}

PropShape Lantern() {
    MeshBuilder mesh;
    mesh.Paint(Iron).Lathe({{0.17f, 0}, {0.07f, 1.0f}, {0.05f, 3.9f}}, 5);
    mesh.Paint(Color::Hex(0xFFF0C0)).Cone({0, 3.9f, 0}, {0, 4.45f, 0}, 0.14f, 0.28f, 4, false);
    AddSpike(mesh.Paint(Iron), 4.42f, 4.8f, 0.4f, 4);
    return {mesh.Build(), 140, {Standing({0.22f, 4, 0.22f})}};
}

/// Its arm reaches over the road on the left of whoever it faces.
PropShape TrafficLight() {
    MeshBuilder mesh;
    mesh.Paint(Iron).Cylinder({}, {0, 6, 0}, 0.09f, 5, false);
    mesh.Cylinder({0, 5.7f, 0}, {4.8f, 5.9f, 0}, 0.06f, 4, false);
    for (Vec3 head : {Vec3(4.6f, 5.7f, 0.1f), Vec3(0, 2.9f, 0.2f)}) {
        mesh.Paint(Black).Box(head, {0.42f, 1.15f, 0.3f});
        // Listed from the bottom up, with the two upper lamps darkened: the light shows green.
        const Color lamps[] = {Color::Hex(0x3DFF8E), Yellow.Shaded(0.4f), Red.Shaded(0.45f)};
        for (int i = 0; i < 3; ++i) {
            // The head is 0.3 m deep, so 0.16 puts the lens 1 cm in front of its face.
            const Vec3 lens = head + Vec3(0, 0.35f * (i - 1), 0.16f);
            mesh.Paint(lamps[i]).Disc(lens, Axis::Forward, 0.14f, 6);
        }
    }
    return {mesh.Build(), 150, {Standing({0.2f, 6, 0.2f})}};
}

PropShape GiveWaySign() {
    MeshBuilder mesh;
    const auto plate = [&](float size, float z) {
        const float y = 2.5f;
        // The point is at the bottom. A factor of 0.87, about √3 / 2, makes the sides equal: size
        // 0.55 gives a lowest corner at 1.95 and upper ones at 2.775.
        mesh.Triangle({0, y - size, z}, {size * 0.87f, y + size / 2, z},
                      {-size * 0.87f, y + size / 2, z});
    };
    mesh.Paint(Red);
    plate(0.55f, 0.05f);
    // Called between the two plates, this gives a back to the red one only, so from behind the
    // sign is plain red.
    mesh.AddBackFaces().Paint(White);
    plate(0.34f, 0.06f);
    mesh.Paint(Steel).Cylinder({}, {0, 2.7f, 0}, 0.04f, 4, false);
    return {mesh.Build(), 110, {}};
}

PropShape Bench() {
    MeshBuilder mesh;
    mesh.Paint(Wood).Box({0, 0.45f, 0}, {1.8f, 0.06f, 0.5f});
    mesh.Box({0, 0.76f, -0.26f}, {1.8f, 0.34f, 0.05f}).Paint(Iron);
    for (float x : {-0.75f, 0.75f}) Prism(mesh, Rectangle({0.07f, 0.5f}, {x, -0.04f}), 0, 0.6f);
    mesh.Paint(Green).Cone({1.6f, 0, 0}, {1.6f, 0.9f, 0}, 0.22f, 0.27f, 6);
    // Bench and litter bin get separate boxes. One box around both would also block the gap
    // between them, from x = 0.9 to 1.33.
    return {
        mesh.Build(),
        90,
        {Standing({1.8f, 0.9f, 0.55f}, {0, -0.02f}), Standing({0.54f, 0.9f, 0.54f}, {1.6f, 0})}};
}

PropShape BusShelter() {
    MeshBuilder mesh;
    mesh.Paint(Red).Box({0, 2.5f, 0}, {4.2f, 0.16f, 1.7f}).Paint(Iron);
    for (float x : {-1.9f, 0.0f, 1.9f})
        mesh.Cylinder({x, 0, -0.6f}, {x, 2.5f, -0.6f}, 0.06f, 4, false);
    mesh.Paint(Color::Hex(0x9CC3D2)).Box({0, 1.4f, -0.6f}, {3.8f, 1.8f, 0.04f});
    mesh.Paint(White).Box({1.9f, 1.3f, 0}, {0.12f, 2.1f, 1.2f});
    // Slightly thicker than the white panel, 0.15 against 0.12, so the poster stands out on both
    // of its sides.
    mesh.Paint(Orange).Box({1.9f, 1.4f, 0}, {0.15f, 1.5f, 0.95f});
    mesh.Paint(Wood).Box({-0.3f, 0.48f, -0.35f}, {2.6f, 0.07f, 0.4f});
    // Open at the front, so that one can step in under the roof.
    return {mesh.Build(),
            130,
            {Standing({4.0f, 2.5f, 0.2f}, {0, -0.6f}), Standing({0.2f, 2.4f, 1.25f}, {1.9f, 0}),
             Standing({2.6f, 0.52f, 0.4f}, {-0.3f, -0.35f})}};
}

PropShape Pallets() {
    MeshBuilder mesh;
    Prism(mesh.Paint(Wood), Rectangle({2.6f, 2.4f}), 0, 0.16f);
    // The goods start at 0.16, the top of the pallet.
    Prism(mesh.Paint(Sand), Rectangle({1.2f, 1.2f}, {-0.6f, -0.5f}), 0.16f, 1.35f);
    Prism(mesh.Paint(Earth), Rectangle({1.0f, 0.9f}, {-0.65f, 0.65f}), 0.16f, 0.9f);
    Prism(mesh.Paint(Blue), Ellipse(Vec2(0.33f), 7, {0.7f, 0.55f}), 0.16f, 1.1f);
    Prism(mesh.Paint(Red), Ellipse(Vec2(0.33f), 7, {0.65f, -0.4f}), 0.16f, 1.1f);
    return {mesh.Build(), 130, {Standing({2.6f, 1.2f, 2.4f})}};
}

PropShape Tyres() {
    MeshBuilder mesh;
    for (int stack = -1; stack <= 1; ++stack) {
        const Outline tyre = Ellipse(Vec2(0.42f), 7, {0.85f * stack, 0});
        // The lower part needs no lid, because the coloured tyre rests on it and covers it.
        Sides(mesh.Paint(Black), Opened(tyre), 0, 0.6f);
        Prism(mesh.Paint(stack == 0 ? White : Red), tyre, 0.6f, 0.9f);
    }
    return {mesh.Build(), 140, {Standing({2.5f, 0.9f, 0.8f})}};
}

PropShape Sailboat() {
    MeshBuilder mesh;
    mesh.Paint(White).Triangle({0, 2, 0.6f}, {0, 15, 0.6f}, {1.2f, 2, -5.5f});
    // Both sails are doubled here, before the hull is added, since they are single triangles seen
    // from either side.
    mesh.Paint(Orange).Triangle({0, 1.4f, 6.5f}, {0, 13, 0.8f}, {1.0f, 1.8f, 1.2f}).AddBackFaces();
    Prism(mesh.Paint(Navy), {{-1.4f, -6}, {-1.9f, 1}, {0, 7}, {1.9f, 1}, {1.4f, -6}}, 0, 1.1f);
    return {Sunny(mesh), 900, {}};
}

/// Where a parked car's cabin begins and ends, from the back to the front, and its other sizes.
struct CarForm {
    float length, waist, roof;
    // Positions along z from the car's middle, which must grow in this order. The field after them
    // is instead a fraction of the cabin side's length, from 0 at the back to 1 at the front.
    float rearFoot, rearTop, frontTop, frontFoot;
    float glassFrom;  ///< the side windows begin here
};

void AddCarHull(MeshBuilder& mesh, const CarForm& form, Color paint) {
    // Every section has six points in the same order, since the loft joins them one to one.
    const auto section = [](float z, float half, float bottom, float top) {
        return std::vector<Vec3>{{-half + 0.05f, bottom, z}, {-half, top - 0.2f, z},
                                 {-half + 0.11f, top, z},    {half - 0.11f, top, z},
                                 {half, top - 0.2f, z},      {half - 0.05f, bottom, z}};
    };
    const float end = form.length / 2, waist = form.waist;
    mesh.Paint(paint).Loft(
        {section(-end, 0.76f, 0.36f, waist - 0.08f), section(0.25f - end, 0.87f, 0.22f, waist),
         section(form.frontFoot, 0.88f, 0.2f, waist),
         section(end - 0.3f, 0.85f, 0.22f, waist - 0.11f),
         section(end, 0.68f, 0.3f, waist - 0.26f)},
        {.capStart = true, .capEnd = true, .creaseAngle = 55.0f});
}

/// The right half of all that is not the hull.
void AddCarHalf(MeshBuilder& mesh, const CarForm& form, Color paint) {
    const float end = form.length / 2, waist = form.waist;
    const Vec3 a(0.77f, waist, form.rearFoot), b(0.62f, form.roof, form.rearTop),
        c(0.62f, form.roof, form.frontTop), d(0.77f, waist, form.frontFoot);
    // Moves a point onto the plane x = 0, so that the two halves meet there without a gap once
    // mirrored.
    const auto middle = [](Vec3 point) { return Vec3(0, point.y, point.z); };
    mesh.Paint(paint).Quad(a, b, c, d).Quad(middle(b), middle(c), c, b);
    mesh.Quad(middle(a), middle(b), b, a).Quad(d, c, middle(c), middle(d));

    const auto pane = [&](Vec3 p, Vec3 q, Vec3 r, Vec3 s, float from, float to) {
        // Lifts the glass 12 mm off the painted face along its normal, so that the two do not
        // flicker.
        const Vec3 lift = Normalized(Cross(r - p, s - q)) * 0.012f;
        // Here u runs from edge p-q to edge s-r and v from bottom to top. The rear window
        // therefore starts at u = 0 and the windscreen ends at u = 1, which lets the glass cross
        // the car's middle unbroken.
        const auto at = [&](float u, float v) {
            return Lerp(Lerp(p, s, u), Lerp(q, r, u), v) + lift;
        };
        mesh.Quad(at(from, 0.08f), at(from, 0.9f), at(to, 0.9f), at(to, 0.08f));
    };
    mesh.Paint(Glass);
    pane(middle(a), middle(b), b, a, 0.0f, 0.88f);
    pane(d, c, middle(c), middle(d), 0.1f, 1.0f);
    // Splits the side glass behind the front window. The hatchback, with 0.12, gets panes from
    // 0.12 to 0.48 and from 0.51 to 0.95; the van, with 0.66, gets just one, from 0.69 to 0.95.
    const float pillar = std::max(0.48f, form.glassFrom);
    pane(a, b, c, d, pillar + 0.03f, 0.95f);
    if (form.glassFrom < pillar) pane(a, b, c, d, form.glassFrom, pillar);

    for (float z : {0.8f - end, end - 0.85f}) {
        mesh.Paint(Black).Cylinder({0.62f, 0.32f, z}, {0.89f, 0.32f, z}, 0.33f, 10, false);
        mesh.Disc({0.89f, 0.32f, z}, Axis::Right, 0.33f, 10);
        mesh.Paint(Kerb).Disc({0.9f, 0.32f, z}, Axis::Right, 0.2f, 7);
    }
    const auto patch = [&](Color color, float z, float from, float to, float bottom, float top) {
        // A wall faces one way, depending on the direction in which it is drawn, so the ends are
        // swapped at the rear to make it face backward.
        if (z < 0) std::swap(from, to);
        Upright(mesh.Paint(color), {from, z}, {to, z}, bottom, top);
    };
    patch(Red.Shaded(0.8f), -end - 0.01f, 0.4f, 0.72f, waist - 0.32f, waist - 0.17f);
    patch(Iron, -end - 0.01f, 0.0f, 0.72f, 0.36f, 0.48f);
    patch(White, -end - 0.01f, 0.0f, 0.25f, 0.53f, 0.64f);
    patch(White, end + 0.01f, 0.36f, 0.62f, waist - 0.42f, waist - 0.3f);
    patch(Black, end + 0.01f, 0.0f, 0.32f, 0.38f, waist - 0.33f);
}

PropShape ParkedCar(const CarForm& form, Color paint) {
    MeshBuilder mesh;
    AddCarHalf(mesh, form, paint);
    // The half has to be complete before it is mirrored. The hull spans the full width and comes
    // after, as mirroring it too would lay a second copy over the first.
    AddCarHull(mesh.MirrorX(), form, paint);
    Fill(mesh.Paint(Asphalt.Shaded(0.5f)), Rectangle({1.7f, form.length - 0.3f}), 0.02f);
    return {mesh.Build(), 140, {Standing({1.75f, form.roof - 0.1f, form.length})}};
}

// Each value of Prop needs an entry here, because ShapeOf throws std::out_of_range for one that is
// missing.
std::map<Prop, PropShape> MakeShapes() {
    constexpr CarForm hatchback{3.8f, 0.92f, 1.46f, -1.8f, -1.35f, 0.2f, 0.95f, 0.12f};
    constexpr CarForm saloon{4.5f, 0.9f, 1.4f, -1.55f, -0.9f, 0.35f, 1.05f, 0.08f};
    constexpr CarForm van{4.7f, 1.12f, 1.95f, -2.25f, -2.15f, 0.95f, 1.6f, 0.66f};
    return {{Prop::Oak, Broadleaf(Leaves, {2.7f, 2.4f, 2.7f})},
            {Prop::Lime, Broadleaf(YoungLeaves, {2.0f, 2.7f, 2.0f})},
            {Prop::Cherry, Broadleaf(Blossom, {2.1f, 1.6f, 2.1f})},
            {Prop::Pine, Conifer()},
            {Prop::Palm, Palm()},
            {Prop::RedParasol, Parasol(Red)},
            {Prop::TealParasol, Parasol(Teal)},
            {Prop::Banner, Banner()},
            {Prop::Bush, Lumps(Hedge, {})},
            {Prop::Flowers, Flowers()},
            {Prop::Boulder, Lumps(Rock, {Standing({1.6f, 1.1f, 1.4f}),
                                         Standing({1.2f, 0.7f, 1.0f}, {0.8f, 0.4f})})},
            {Prop::StreetLamp, StreetLamp()},
            {Prop::Lantern, Lantern()},
            {Prop::TrafficLight, TrafficLight()},
            {Prop::GiveWaySign, GiveWaySign()},
            {Prop::Bench, Bench()},
            {Prop::BusShelter, BusShelter()},
            {Prop::Pallets, Pallets()},
            {Prop::Tyres, Tyres()},
            {Prop::Sailboat, Sailboat()},
            {Prop::RedHatchback, ParkedCar(hatchback, Red)},
            {Prop::YellowHatchback, ParkedCar(hatchback, Yellow)},
            {Prop::BlueSaloon, ParkedCar(saloon, Blue)},
            {Prop::SilverSaloon, ParkedCar(saloon, Color::Hex(0xB4BBC2))},
            {Prop::WhiteVan, ParkedCar(van, White)}};
}

}  // namespace

const PropShape& ShapeOf(Prop prop) {
    // The first call builds all the shapes and bears the whole cost; C++ makes this happen once
    // even if threads race. The map does not change afterwards, so returned references stay valid
    // until the program ends.
    static const std::map<Prop, PropShape> shapes = MakeShapes();
    return shapes.at(prop);
}

}  // namespace Tarmavion::Content::City
