/*
 * Models the places for motor sport, from drag strip to ramp. The ground is laid first and the
 * paint goes over it through PaintLine and PaintKerb, while stands, floodlights and archways come
 * from shared helpers. Stands and spectators, skid marks and paddock tents draw from the site's
 * one generator, so the order of the calls decides how they look. Several builders also set things
 * outside their plot, such as lights, tyres and approach stripes, which needs free ground around
 * it.
 */
#include "procedural/city/features/features.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;
using namespace Palette;

constexpr float DragLength = 402.0f;    ///< metres
constexpr float StagingLength = 60.0f;  ///< metres before the start line
constexpr float DragLane = 8.0f;        ///< metres wide

/// A strip of paint whose pieces take two colours in turn.
void PaintKerb(const Site& site, const Path& path, float width, float piece, Color first,
               Color second) {
    // The number of pieces is rounded and their length adjusted to fill the path: 45 metres in
    // pieces of 4 become 11 of about 4.09. A path shorter than half a piece gets no paint.
    const float length = LengthOf(path);
    const int pieces = RoundToInt(length / piece);
    for (int i = 0; i < pieces; ++i) {
        site.PaintLine(Cut(path, length * i / pieces, length * (i + 1) / pieces), width,
                       i % 2 ? second : first);
    }
}

/// A banner on two towers, across a track that runs along z.
void BuildArchway(Model& model, float z, float half, const std::string& text, Color color) {
    for (float x : {-half, half}) model.Block({x, z}, Vec2(1.2f), 9.5f, White);
    model.body.Paint(color).Box({0, 8.2f, z}, {2 * half, 2.8f, 0.8f});
    // The text is written twice, 0.05 off either face of the banner, with headings of 0 and 180 so
    // that it reads from both directions.
    for (float side : {-1.0f, 1.0f})
        model.Write(text, {0, 8.2f, z + side * 0.45f}, 90.0f - side * 90.0f, 2.6f);
}

void AddSpectator(const Site& site, Vec3 seat) {
    MeshBuilder& mesh = site.model.detail.Push(seat).Paint(site.random.Pick(Freight));
    // Three sides for body and head keep a crowd of 130 to a stand cheap.
    mesh.Cone({}, {0, 0.65f, 0}, 0.26f, 0.2f, 3, false);
    mesh.Paint(site.random.Pick(Bricks)).Lathe({{0, 0.58f}, {0.17f, 0.8f}, {0, 0.98f}}, 3).Pop();
}

/// The two black arcs that a sliding car has left.
void PaintSkid(const Site& site, Vec2 pivot, float radius, Color ground) {
    // The drift lets the radius grow or shrink by up to a fifth along the arc: 10 with a drift of
    // 0.2 ends near 12. The sweep of at least 90 degrees gives the path ten points or more.
    const float from = site.random.Range(0, 360), sweep = site.random.Range(90, 260),
                drift = site.random.Range(-0.2f, 0.2f);
    Path arc;
    for (float turn = 0; turn < sweep; turn += 9.0f) {
        arc.push_back(pivot + DirectionOf(from + turn) * radius * (1.0f + drift * turn / sweep));
    }
    // Two tracks 1.5 apart. `ground` must be the colour of the asphalt below, as the marks are a
    // darker shade of it.
    for (float wheel : {-0.75f, 0.75f})
        site.PaintLine(Shifted(arc, wheel), 0.26f, ground.Shaded(0.72f));
}

/// Seats that face the track, which is at x = 0.
void BuildGrandstand(const Site& site, float side, float z) {
    constexpr float length = 48.0f, nearest = 17.0f, tread = 1.5f;
    constexpr int rows = 7;
    Model& model = site.model;
    const Color seats = site.random.Pick(Accents);
    // Each row is a block from the ground up, 1.5 further out and 0.85 higher than the last. The
    // seventh has its middle at 26 and its top at 6.3.
    for (int row = 0; row < rows; ++row) {
        Prism(model.body.Paint(row % 2 ? seats : Kerb),
              Rectangle({tread, length}, {side * (nearest + tread * row), z}), 0,
              1.2f + 0.85f * row);
    }
    // Spectators repeat the formulas of the rows to sit on top of them, so both have to change
    // together. The 0.48 keeps them about 1 metre from the ends.
    for (int seat = 0; seat < 130; ++seat) {
        const int row = site.random.Int(0, rows);
        AddSpectator(site, {side * (nearest + tread * row), 1.2f + 0.85f * row,
                            z + site.random.Range(-0.48f, 0.48f) * length});
    }
    const float middle = side * (nearest + tread * (rows - 1) / 2),
                back = side * (nearest + tread * rows);
    // One box covers all rows, from 16.25 to 26.75, instead of one box for each.
    model.Obstruct({middle, z}, {tread * rows, length}, 6.0f);
    // The roof rises from the posts at the back to its free edge over the first row, which leaves
    // the view of the track open.
    model.body.Paint(White).Beam({back, 10.0f, z}, {side * nearest, 11.5f, z},
                                 {length + 1.0f, 0.3f});
    for (float along : {-0.48f, -0.16f, 0.16f, 0.48f})
        model.Block({back, z + along * length}, Vec2(0.5f), 10.0f, Steel);
}

void BuildFloodlight(Model& model, Vec2 at, float heading) {
    model.Block(at, Vec2(0.5f), 17.0f, Steel);
    // Turned to `heading` and tipped by 20 degrees; the white panel stands 0.1 proud of the iron
    // case on the side that points that way.
    MeshBuilder& mesh = model.body.Push(AtHeight(at, 17.5f), Euler(20, heading, 0));
    mesh.Paint(Iron)
        .Box({}, {3.6f, 1.8f, 0.4f})
        .Paint(White)
        .Box({0, 0, 0.15f}, {3.2f, 1.4f, 0.3f})
        .Pop();
}

}  // namespace

void BuildDragStrip(const Site& site) {
    Model& model = site.model;
    const Vec2 half = site.Size() / 2.0f;
    // On a plot 700 long the start is at -290 and the finish at 112, with 238 left to slow down
    // in. `wall` is the distance of the side walls from the middle.
    const float start = StagingLength - half.y, finish = start + DragLength, wall = DragLane + 1.5f;
    Fill(model.Ground(Surface::Asphalt, Asphalt.Shaded(0.8f)), Rectangle({2 * wall, site.Size().y}),
         Topping);
    site.PaintLine({{0, start - 30.0f}, {0, half.y}}, 0.3f, Yellow);
    site.PaintLine({{-DragLane, start}, {DragLane, start}}, 0.6f);
    // Three rows of one-metre squares, with the colours swapped in the middle row, make the
    // chequered line.
    for (int row = 0; row < 3; ++row) {
        PaintKerb(site, {{-DragLane, finish + row}, {DragLane, finish + row}}, 1.0f, 1.0f,
                  row % 2 ? White : Black, row % 2 ? Black : White);
    }
    BuildArchway(model, start + 8.0f, wall + 1.2f, site.place.text, Red);
    BuildArchway(model, finish, wall + 1.2f, "FINISH", Navy);

    for (float side : {-1.0f, 1.0f}) {
        site.PaintLine({{side * DragLane, start - 30.0f}, {side * DragLane, half.y}}, 0.25f);
        // Dark tracks 0.8 to either side of the lane's middle, where cars leave the line.
        for (float wheel : {-0.8f, 0.8f}) {
            const float x = side * DragLane / 2 + wheel;
            site.PaintLine({{x, start + 0.5f}, {x, start + 45.0f}}, 0.35f, Asphalt.Shaded(0.55f));
        }
        int piece = 0;
        // The wall is drawn in 40 pieces of 10.05 to alternate its colours, but a single box below
        // obstructs its whole length.
        for (const Station& at :
             StationsAlong({{side * wall, start}, {side * wall, finish}}, DragLength / 40)) {
            Prism(model.body.Paint(piece++ % 2 ? Red : White),
                  Rectangle({0.5f, DragLength / 40}, at.point), 0, 1.0f);
        }
        model.Obstruct({side * wall, (start + finish) / 2}, {0.5f, DragLength}, 1.0f);
        // Stands at 40, 150, 260 and 370 past the start, each with a floodlight 55 further on,
        // halfway to the next and turned to the track.
        for (float z = start + 40.0f; z < finish; z += 110.0f) {
            BuildGrandstand(site, side, z);
            BuildFloodlight(model, {side * 15.0f, z + 55.0f}, -side * 90.0f);
        }
        // The lawn runs from 6 outside the wall to the plot's edge, and from 20 past the finish to
        // 30 before the end. The plot must be wider and longer than these margins for its size to
        // stay positive.
        const Vec2 lawn(half.x - wall - 6.0f, half.y - finish - 50.0f);
        Fill(model.Ground(Surface::Grass, Grass),
             Rectangle(lawn, {side * (half.x - lawn.x / 2), finish + 20.0f + lawn.y / 2}), Topping);
        for (float z = finish + 30.0f; z < half.y - 35.0f; z += 17.0f) {
            // The heading comes from the position, so trees differ by 119 degrees from one to the
            // next without a random draw.
            model.Place(Prop::Lime, {side * (half.x - 4.0f), 0, z}, z * 7.0f, 1.2f);
        }
    }
}

void BuildTestLot(const Site& site) {
    const Vec2 half = site.Size() / 2.0f;
    site.Pave(Surface::Asphalt, Concrete.Shaded(0.8f));
    site.PaintLine(Opened(Rectangle(site.Size() - 1.0f)), 0.4f, Yellow);
    // Marks 5 long on both edges, every 25 from the near end: a plot 200 long gets seven on each
    // side.
    for (float z = 25.0f - half.y; z < half.y; z += 25.0f) {
        for (float side : {-1.0f, 1.0f})
            site.PaintLine({{side * (half.x - 1.0f), z}, {side * (half.x - 6.0f), z}}, 0.3f);
    }
    for (float z = 15.0f - half.y; z < half.y; z += 73.0f)
        BuildFloodlight(site.model, {-half.x - 2.0f, z}, 90.0f);
}

void BuildDriftPad(const Site& site) {
    const float radius = site.Size().x / 2;
    Fill(site.model.Ground(Surface::Asphalt, Asphalt.Shaded(0.85f)), Ellipse(Vec2(radius), 40),
         Topping);
    // The kerb covers 0.1 to 1.5 inside the rim, so it stays on the asphalt.
    PaintKerb(site, Opened(Ellipse(Vec2(radius - 0.8f), 40)), 1.4f, 4.0f, Red, White);
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 pivot(0, side * radius * 0.42f);
        PaintKerb(site, Opened(Ellipse(Vec2(7.0f), 20, pivot)), 1.2f, 2.2f, Blue, White);
        // Eight skids round each pivot, from 10 to 26.8. The widest can drift out to about 33 from
        // the pivot, which a pad with a radius of 57 or more still holds.
        for (float out = 10.0f; out < 27.0f; out += 2.4f)
            PaintSkid(site, pivot, out, Asphalt.Shaded(0.85f));
        site.model.Place(Prop::Tyres, AtHeight(pivot, 0));
    }
    // In each diagonal direction nine stacks of tyres stand 4 outside the pad, before a floodlight
    // that looks back to the middle.
    for (float corner = 45.0f; corner < 360.0f; corner += 90.0f) {
        BuildFloodlight(site.model, DirectionOf(corner) * (radius + 8.0f), corner + 180.0f);
        for (float turn = -10.0f; turn <= 10.0f; turn += 2.5f) {
            site.model.Place(Prop::Tyres, AtHeight(DirectionOf(corner + turn) * (radius + 4.0f), 0),
                             corner);
        }
    }
    BuildArchway(site.model, -radius - 12.0f, 11.0f, site.place.text, Teal);
}

void BuildPaddock(const Site& site) {
    constexpr float pitch = 11.0f;
    const float half = site.Size().x / 2;
    Model& model = site.model;
    // A tent every 11 metres, with roofs 8.2 wide, leaves 2.8 between neighbours. The wall is at
    // the back and two posts are at the front, so the tent is open toward +z.
    for (const Station& at : StationsAlong({{-half, 0}, {half, 0}}, pitch)) {
        const Color team = site.random.Pick(Accents);
        const Vec3 foot = AtHeight(at.point, 0);
        model.Block(at.point - Vec2(0, 3.1f), {8.0f, 0.2f}, 3.0f, White);
        for (float x : {-3.9f, 3.9f})
            model.Block(at.point + Vec2(x, 3.1f), Vec2(0.16f), 3.0f, White);
        model.body.Paint(team).Box(foot + Vec3(0, 3.2f, 0), {8.2f, 0.6f, 6.6f});
        Roof(model.body, foot + Vec3(0, 3.5f, 0), {8.2f, 6.6f}, 2.0f, 4.1f, team, team);
        model.Place(site.random.Pick(ParkedCars), foot + Vec3(-1.2f, 0, 0));
        model.Place(Prop::Tyres, foot + Vec3(2.6f, 0, -1.0f), 90);
        // The bay has three painted sides and is open to the tent.
        site.PaintLine({at.point + Vec2(-4, 3.4f), at.point + Vec2(-4, 9), at.point + Vec2(4, 9),
                        at.point + Vec2(4, 3.4f)},
                       0.16f, Yellow);
    }
}

void BuildRamp(const Site& site) {
    constexpr int steps = 8;
    const Vec2 half = site.Size() / 2.0f;
    for (float side : {-1.0f, 1.0f}) {
        // These stripes lead up to the ramp over the 50 metres before its plot.
        PaintKerb(site, {{side * half.x, -half.y - 50.0f}, {side * half.x, -half.y}}, 0.5f, 2.5f,
                  Yellow, Iron);
    }
    // It steepens as it rises, so that its foot does not jolt.
    const auto edge = [&](float side, int step) {
        // The power of 1.5 makes the slope zero at the foot. A ramp 4 high is at 0.5 after two of
        // the eight steps, at 1.41 after four and at 4 after the last.
        const float along = static_cast<float>(step) / steps;
        return Vec3(side * half.x, site.place.height * std::pow(along, 1.5f),
                    Lerp(-half.y, half.y, along));
    };
    for (int step = 0; step < steps; ++step) {
        // Neighbouring steps take their shared edge from the same call, so the surface has no
        // cracks. The corners go round from left near to left far, right far and right near, and
        // the quads below depend on that order.
        const Vec3 a = edge(-1, step), b = edge(-1, step + 1), c = edge(1, step + 1),
                   d = edge(1, step);
        site.model.Ground(Surface::Asphalt, step % 2 ? Yellow : Iron).Quad(a, b, c, d);
        site.model.Ground(Surface::Asphalt, Orange)
            .Quad(Flat(b), b, a, Flat(a))
            .Quad(Flat(d), d, c, Flat(c));
    }
    // Closes the high end; `half` serves here as the corner at (half.x, half.y).
    Upright(site.model.Ground(Surface::Asphalt, Orange), {-half.x, half.y}, half, 0,
            site.place.height);
}

}  // namespace Tarmavion::Content::City
