/*
 * Builds a car's meshes, colliders and mounting points from its sheet. `Workshop` sculpts the
 * right half of the body, cuts doors, lids and bumpers out of the skin, and gives what remains to
 * the body. Parts are mirrored when their mesh is made, while doors are built once and placed
 * twice. Solids, wipers and door posts are then added to the meshes by mount, and each mesh is
 * moved to its own pivot. A second, coarser sculpture supplies the collision hulls, the distant
 * mesh and the shadow mesh.
 */
#include "procedural/cars/body/bodywork.h"

#include <algorithm>
#include <array>

#include "engine/render/mesh_builder.h"
#include "procedural/cars/body/sculpting.h"
#include "procedural/cars/car_model.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

// How far a panel's outline is drawn in from the opening that was cut for it.
constexpr float panelGap = 0.007f;    // metres
constexpr float panelDepth = 0.045f;  // metres
constexpr float lowestHull = 0.23f;   // metres: the colliders clear a kerb
// Serves as a scale for meshes and as a factor for points; either way it flips x.
constexpr Vec3 mirrorImage{-1.0f, 1.0f, 1.0f};

// An empty patch gives an inverted, infinite box, so `TakeLenses` tests for one before it asks.
Bounds BoundsOf(const Patch& patch) {
    Vec3 min(Infinity), max(-Infinity);
    for (const Facet& facet : patch) {
        for (const SkinPoint& corner : facet.corners) {
            min = glm::min(min, corner.position);
            max = glm::max(max, corner.position);
        }
    }
    return Bounds::FromMinMax(min, max);
}

MeshBuilder RightHalf(const Patch& patch) {
    MeshBuilder mesh;
    Emit(mesh, patch);
    // Little light reaches the bottom of a car.
    return mesh.Edit([](Vertex& vertex) {
        // The last argument is 0 at a height of 0.1 and reaches 1 at 0.65.
        const float light = SmoothStep(0.76f, 1.0f, (vertex.position.y - 0.1f) / 0.55f);
        vertex.color = vertex.color.ToColor().Shaded(light);
    });
}

// Shading depends on height alone, so it can be done before mirroring and still match on both
// sides.
MeshBuilder BothHalves(const Patch& patch) {
    return RightHalf(patch).MirrorX();
}

/// Shades a flat lens as if it bulged.
MeshBuilder Domed(MeshBuilder lens, const Bounds& bounds) {
    return lens.Edit([&](Vertex& vertex) {
        // The 0.01 keeps the division finite for a lens with no depth along an axis. At the rim of
        // a lens with an extent of 0.09 the offset is 0.09 / 0.10 = 0.9, which tilts the normal by
        // 0.63 before it is normalised; at the centre it stays as it is.
        const Vec3 outward = (vertex.position - bounds.center) / (bounds.extents + 0.01f);
        vertex.normal = Normalized(vertex.normal + ProjectOnPlane(outward, vertex.normal) * 0.7f);
    });
}

// Moves a mesh so that `origin` becomes its zero point, and returns where that point belongs on
// the car. With `mirrorImage` as the scale, an origin at x = 0.8 comes back at -0.8. An empty mesh
// gives a null mesh but keeps its origin, as for a spoiler without solids.
Bodywork::Piece About(Vec3 origin, const MeshBuilder& mesh, Vec3 scale = Vec3(1.0f)) {
    if (mesh.Empty()) return {nullptr, origin * scale};
    return {MeshBuilder().Push(-origin * scale, Quat(), scale).Append(mesh).Build(),
            origin * scale};
}

/// The convex hull of a patch and its mirror image, from their farthest points all round.
CollisionMeshPtr HullOf(const Patch& patch) {
    std::vector<Vec3> points;
    // Four pitches by six yaws give 24 directions, and with the mirrored points 48. The yaws stay
    // between 8 and 172 degrees because the mirror image supplies the other side.
    for (const float pitch : {-70.0f, -25.0f, 5.0f, 55.0f}) {
        for (const float yaw : {8.0f, 45.0f, 80.0f, 100.0f, 135.0f, 172.0f}) {
            const Vec3 direction = Euler(pitch, yaw, 0.0f) * Axis::Forward;
            // Starts far behind the centre, so that the first corner tested already lies farther
            // along the direction.
            Vec3 farthest = -direction * 99.0f;
            for (const Facet& facet : patch) {
                for (const SkinPoint& corner : facet.corners) {
                    if (Dot(corner.position - farthest, direction) > 0) farthest = corner.position;
                }
            }
            farthest.y = std::max(farthest.y, lowestHull);
            points.insert(points.end(), {farthest, farthest * mirrorImage});
        }
    }
    return std::make_shared<CollisionMesh>(std::move(points));
}

/// Parts a sculpted body into its panels, and fits what is not cut from the skin.
class Workshop {
public:
    // Keeps a reference to the sheet, which must outlive the workshop.
    explicit Workshop(const CarSheet& sheet) : sheet(sheet), half(Sculpt(sheet, Detail::Fine)) {}

    // The order matters. `FindPlaces` probes `half.added` while the lenses and trim are still in
    // it. The lenses leave before the panels are cut, or they would go with them. Assigning the
    // body mesh replaces its contents, so wipers, posts and solids come after that, and
    // `BuildPieces` comes once the meshes are complete. The result is moved out, so a workshop can
    // build once.
    Bodywork Build() {
        Join(half.added, Lining(sheet));
        FindPlaces();
        TakeLenses();
        for (const Outline& outline : sheet.doors) TakeDoor(outline);
        TakeLids();
        TakeBumpers();
        // What no panel took, including the edges of the openings, becomes part of the body.
        Join(half.skin, half.added);
        MeshOf(Mount::Body) = BothHalves(half.skin);

        AddWipers();
        if (sheet.doors.size() > 1) AddDoorPosts();
        for (const Solid& solid : sheet.solids) AddSolid(MeshOf(solid.mount), solid);
        BuildPieces();
        BuildStandIns();
        return std::move(work);
    }

private:
    MeshBuilder& MeshOf(Mount mount) { return meshes[static_cast<size_t>(mount)]; }

    // Drops a ray from above onto the uncut body. The default x lies just off the centre plane,
    // where the half body has its edge. If the ray misses, the height of the belt line stands in.
    Vec3 Above(float z, float x = 0.001f) const {
        const auto hit = Probe(half.bare, {{x, 9.0f, z}, Axis::Down});
        return {x, hit ? hit->position.y : sheet.hull.belt.Evaluate(z), z};
    }

    // The same from the side. A miss gives a point at the car's half width, facing right, so
    // callers need not handle failure.
    SkinPoint OnSide(float z, float y) const {
        const SkinPoint missed{{sheet.hull.halfWidth, y, z}, Axis::Right, Vec3(0.0f)};
        return Probe(half.bare, {{9.0f, y, z}, Axis::Left}).value_or(missed);
    }

    /// Upright, and clear of everything behind it. `end` is 1 at the front and -1 at the rear.
    Pose PlatePlace(float end, float y) const {
        // Measured outwards from the middle of the car towards `end`, so the larger value is the
        // farther one at the rear too.
        float reach = 0.0f;
        for (const Solid& solid : sheet.solids) {
            const Bounds box{solid.center, solid.size / 2.0f};
            // The box's own z is passed in, so the test asks just whether the box covers the
            // plate's centre as seen from the front or rear.
            if (solid.shape == Solid::Shape::Box && box.Contains({0.0f, y, box.center.z})) {
                reach = std::max(reach, box.center.z * end + box.extents.z);
            }
        }
        // Three heights are probed, so that a ledge just above or below the centre also pushes the
        // plate out.
        for (const float up : {-0.05f, 0.0f, 0.05f}) {
            for (const Patch* patch : {&half.bare, &half.added}) {
                const auto hit = Probe(*patch, {{0.001f, y + up, end * 9.0f}, Axis::Back * end});
                if (hit) reach = std::max(reach, hit->position.z * end);
            }
        }
        // A rear surface at z = -2.1 gives a reach of 2.1 and a plate at -2.114.
        return {{0.0f, y, (reach + 0.014f) * end}, LookRotation(Axis::Forward * end)};
    }

    void FindPlaces() {
        const Bounds right = BoundsOf(half.bare);
        // `right` spans one half, so its largest x is used for both sides. The box goes down to
        // the ground at 0.
        work.bounds = Bounds::FromMinMax({-right.Max().x, 0.0f, right.Min().z}, right.Max());
        for (const Solid& solid : sheet.solids) {
            if (solid.collides) work.bounds.Encapsulate(Bounds{solid.center, solid.size / 2.0f});
        }
        work.frontPlate = PlatePlace(1.0f, sheet.plateHeights.x);
        work.rearPlate = PlatePlace(-1.0f, sheet.plateHeights.y);
        work.rearPlateMount = RearPlateMount();
        work.hoodTop = Above(sheet.hood.back + 0.1f);
        work.roofTop = Above(sheet.cabin.hips.z - 0.1f);
        const bool tailgate = sheet.trunk && sheet.trunk->roofHinge;
        // Just behind the hinge for a tailgate, otherwise a little ahead of the tail.
        work.trunkTop = Above(tailgate ? *sheet.trunk->roofHinge - 0.04f : sheet.hull.tail + 0.25f);
        const float inSight =
            std::min(sheet.glasshouse.windscreenTop + 0.055f, sheet.cabin.hips.y + 0.92f);
        const Ray atGlass{{0.001f, inSight, 9.0f}, Axis::Back};
        const auto glass = Probe(half.bare, atGlass);
        // Set slightly behind the glass along its normal. `roofTop` is the fallback, so it has to
        // be known by now.
        work.mirrorMount = glass ? glass->position - glass->normal * 0.012f : work.roofTop;
    }

    void TakeLenses() {
        using enum Finish;
        for (const Finish kind :
             {HeadLamp, HighBeam, BrakeLamp, TailLamp, ReverseLamp, Indicator}) {
            for (const float end : {1.0f, -1.0f}) {
                // Front and rear lenses of one finish become separate pieces, as each needs a bulb
                // position of its own.
                Patch lens = Copy(half.added, Region().Beyond(Axis::Forward * end, 0.0f));
                std::erase_if(lens, [&](const Facet& facet) { return facet.finish != kind; });
                if (lens.empty()) continue;
                const Bounds bounds = BoundsOf(lens);
                // Lies 0.02 beyond the lens's outermost point: a centre at z = 2.0 with an extent
                // of 0.05 puts it at 2.07.
                const Vec3 bulb =
                    bounds.center + Axis::Forward * (end * (bounds.extents.z + 0.02f));
                work.lenses.push_back({kind, About(bulb, Domed(RightHalf(lens), bounds))});
            }
        }
        // The loop above worked on copies; this removes the originals, so that no lens is drawn
        // again with the body or a panel.
        std::erase_if(half.added, [](const Facet& facet) { return IsLens(facet.finish); });
    }

    /// Leaves a gap all round, and gives both the panel and its opening an edge.
    Patch TakePanel(const Region& region) {
        const Region smaller = region.Shrunk(panelGap);
        // The full region leaves the skin but the panel keeps just the smaller one. The strip
        // between them is dropped and becomes the visible gap.
        const Patch opening = Take(half.skin, region);
        Patch panel = Copy(opening, smaller);
        const auto inward = [](const SkinPoint& point) {
            return AlongNormal(point.chart.z > 0.01f ? -0.018f : -panelDepth)(point);
        };
        Join(panel, Rim(panel, inward, Finish::ShadedPaint));
        // Trim inside the region goes with the panel. It has to be taken before the next line adds
        // the opening's rim to `half.added`, or that rim could be taken as well.
        Join(panel, Copy(Take(half.added, region), smaller));
        // Flipped, because the rim of the opening is seen from the side opposite to the panel's.
        Join(half.added, InZone(Flipped(Rim(opening, inward, Finish::Void, 0.025f)), Zones::Inner));
        return panel;
    }

    void TakeDoor(const Outline& outline) {
        const Region region = Region(Zones::Lower | Zones::Side).Within(View::Side, outline);
        const Patch panel = TakePanel(region);
        // Measures the wall part of the door alone, so that the handle, the card and the hinge do
        // not depend on the window's height.
        const Bounds below = BoundsOf(Copy(panel, Region(Zones::Wall)));
        MeshBuilder door = RightHalf(panel);
        AddHandle(door, below);
        AddDoorCard(door, below);
        // Just the first door in the sheet carries a mirror; the list is still empty when it is
        // built.
        if (work.doors.empty()) AddMirror(door, below);

        // At the front edge, halfway up the wall. The mirrored door is stored first, then the
        // right one.
        const Vec3 hinge(below.Max().x - 0.01f, below.center.y, below.Max().z);
        work.doors.push_back({About(hinge, door, mirrorImage), About(hinge, door)});
    }

    void AddHandle(MeshBuilder& door, const Bounds& below) const {
        const float z = below.Min().z + 0.17f;
        const SkinPoint place = OnSide(z, sheet.hull.belt.Evaluate(z) - 0.115f);
        // Puts the local forward axis along the skin's normal, so z below is the distance out from
        // the door.
        door.Push(place.position, LookRotation(place.normal));
        // This second transform flattens the disc alone. The `Pop` after the disc ends it, and the
        // last `Pop` ends the placement on the skin.
        Use(door, Finish::ShadedPaint).Push({}, Quat(), {1.0f, 0.62f, 1.0f});
        door.Disc({0.0f, 0.0f, 0.004f}, Axis::Forward, 0.05f, 8).Pop();
        Use(door, sheet.handles)
            .Cylinder({-0.08f, 0.005f, 0.012f}, {0.08f, 0.005f, 0.012f}, 0.015f, 6);
        door.Pop();
    }

    /// An armrest and a lever on the inside.
    void AddDoorCard(MeshBuilder& door, const Bounds& below) const {
        const float y = below.Max().y - 0.26f;
        // On a wall 1.0 long the armrest is centred 0.45 behind the front edge and 0.55 long, so
        // it runs from 0.175 to 0.725.
        const float z = below.Max().z - below.Size().z * 0.45f, length = below.Size().z * 0.55f;
        const float x = OnSide(z, y).position.x - 0.11f;
        door.Slot(TrimSlot).Paint(sheet.cabin.upholstery.WithAlpha(0.0f));
        door.Box({x + 0.02f, y + 0.08f, z}, {0.04f, 0.15f, length * 1.25f});
        Use(door, Finish::Plastic).Box({x - 0.01f, y, z}, {0.09f, 0.04f, length});
        Use(door, Finish::Chrome)
            .Box({x - 0.005f, y + 0.11f, z + length * 0.4f}, {0.02f, 0.025f, 0.1f});
    }

    void AddMirror(MeshBuilder& door, const Bounds& below) const {
        const float z = below.Max().z - 0.2f;
        const Vec3 foot = OnSide(z, sheet.hull.belt.Evaluate(z) - 0.005f).position;
        const Vec3 middle = foot + Vec3(0.125f, 0.075f, -0.01f);
        Use(door, Finish::Plastic)
            .Beam(foot, middle + Vec3(-0.02f, -0.03f, 0.02f), {0.05f, 0.025f});

        // One outline serves for the whole housing and its glass; `section` scales it and sets it
        // at a depth.
        const Outline face =
            Rounded({{-0.085f, -0.05f}, {0.08f, -0.04f}, {0.09f, 0.05f}, {-0.08f, 0.055f}}, 0.035f);
        const auto section = [&](float scale, float ahead) {
            std::vector<Vec3> points;
            for (const Vec2& point : face) points.emplace_back(point * scale, ahead);
            return points;
        };
        door.Push(middle, Euler(0.0f, 14.0f, 0.0f));
        // Narrows from full size at the back to half size at the front.
        Use(door, sheet.mirrors)
            .Loft({section(1, -0.025f), section(0.92f, 0.025f), section(0.5f, 0.058f)},
                  {.capStart = true, .capEnd = true, .creaseAngle = 60.0f});
        // Sits 0.002 behind the housing's rear cap so that the two do not coincide. Reversing the
        // points turns its face to the rear.
        std::vector<Vec3> glass = section(0.86f, -0.027f);
        std::ranges::reverse(glass);
        Use(door, Finish::Chrome).Polygon(glass);
        door.Pop();
    }

    static Region LidRegion(const Lid& lid) {
        const Outline plan = Rectangle({-lid.halfWidth, lid.back}, {lid.halfWidth, lid.front});
        return Region(Zones::Lower)
            .Within(View::Chart, Rounded(plan, 0.04f))
            .Beyond(Axis::Up, lid.bottom);
    }

    void TakeLids() {
        MeshOf(Mount::Hood) = BothHalves(TakePanel(LidRegion(sheet.hood)));
        if (!sheet.trunk) return;
        Patch trunk = TakePanel(LidRegion(*sheet.trunk));
        // A tailgate is cut in two parts, one from the lower body and one around the rear window,
        // and both join one mesh so that they swing together.
        if (const auto hinge = sheet.trunk->roofHinge) {
            Join(trunk, TakePanel(TailgateRegion(sheet.glasshouse, *hinge)));
        }
        MeshOf(Mount::Trunk) = BothHalves(trunk);
    }

    void TakeBumpers() {
        const auto take = [&](Vec3 end, float top) {
            // The limit along Down is negated: with a top of 0.6, -y has to exceed -0.6, which
            // keeps what is below 0.6.
            return BothHalves(TakePanel(Region(Zones::Wall)
                                            .Beyond(end, sheet.axles.wheelbase / 2.0f)
                                            .Beyond(Axis::Down, -top)));
        };
        MeshOf(Mount::FrontBumper) = take(Axis::Forward, sheet.bumperTops.x);
        if (sheet.trunk) MeshOf(Mount::RearBumper) = take(Axis::Back, sheet.bumperTops.y);
    }

    // The plate has to move with the panel it sits on. With a bumper top of 0.55 and a lid bottom
    // of 0.75, a plate at 0.5 goes on the bumper, at 0.65 on the body and at 0.8 on the trunk.
    // Without a trunk the rear bumper is not cut either, so the body carries the plate.
    Mount RearPlateMount() const {
        if (!sheet.trunk) return Mount::Body;
        const float y = sheet.plateHeights.y;
        return y < sheet.bumperTops.y    ? Mount::RearBumper
               : y > sheet.trunk->bottom ? Mount::Trunk
                                         : Mount::Body;
    }

    /// Behind the joint of the front and rear doors.
    void AddDoorPosts() {
        const GlasshouseShape::Pillar& pillar = sheet.glasshouse.pillars.front();
        const float belt = sheet.hull.belt.Evaluate(pillar.z),
                    top = sheet.glasshouse.windscreenTop + 0.06f;
        const auto at = [&](float y) {
            // The post follows the pillar's lean: with a lean of 0.2, a point 0.4 above the belt
            // lies 0.08 farther back. It stands 0.05 inside the skin, which `OnSide` still finds
            // because `half.bare` is not cut.
            return OnSide(pillar.z - pillar.lean * (y - belt), y).position + Axis::Left * 0.05f;
        };
        const Vec3 foot = at(sheet.hull.sill.Evaluate(pillar.z) + 0.08f);
        MeshBuilder posts;
        Use(posts, Finish::Lining)
            .Beam(foot, at(belt), Vec2(0.055f))
            .Beam(at(belt), at(top), Vec2(0.05f));
        MeshOf(Mount::Body).Slot(PaintSlot).Append(posts.MirrorX());
    }

    void AddWipers() {
        MeshBuilder& body = Use(MeshOf(Mount::Body), Finish::Plastic);
        // Restricted to the roof zone so that the ray from the front cannot end on the hood.
        const Patch roof = Copy(half.bare, Region(Zones::Roof));
        const auto onGlass = [&](float x, float up) {
            const float y = DeckHeight(sheet.hull, x, sheet.glasshouse.line.front().x) + up;
            // The patch has one side only, so the probe uses the absolute x and the sign is put
            // back in the result.
            const auto hit = Probe(roof, {{std::abs(x), y, 9.0f}, Axis::Back});
            const Vec3 point = hit ? hit->position + hit->normal * 0.008f : work.hoodTop;
            return Vec3(x, point.y, point.z);
        };
        // The blades run from -0.5 to -0.06 and from 0.03 to 0.47, both in the same direction and
        // not mirrored.
        for (const float x : {-0.5f, 0.03f}) {
            body.Beam(onGlass(x, -0.006f), onGlass(x + 0.44f, 0.008f), {0.014f, 0.012f});
        }
    }

    void BuildPieces() {
        const auto piece = [&](Mount mount, Vec3 origin) { return About(origin, MeshOf(mount)); };
        // A point 0.1 in from the left flank; a half width of 0.9 gives -0.8. Both bumpers have
        // their pivot at that corner.
        const float corner = 0.1f - sheet.hull.halfWidth;
        work.body = piece(Mount::Body, Vec3(0.0f));
        // The factor clears the small x that `Above` uses for its ray, so that the pivot lies on
        // the centre plane.
        work.hood = piece(Mount::Hood, Above(sheet.hood.back) * Vec3(0, 1, 1));
        work.frontBumper = piece(Mount::FrontBumper, {corner, 0.45f, sheet.hull.nose - 0.3f});
        work.rearBumper = piece(Mount::RearBumper, {corner, 0.45f, sheet.hull.tail + 0.3f});
        if (!sheet.trunk) return;
        const float hinge = sheet.trunk->roofHinge.value_or(sheet.trunk->front);
        work.trunk = piece(Mount::Trunk, Above(hinge) * Vec3(0, 1, 1));
        // Shares the trunk's origin, so the same rotation carries both.
        work.spoiler = piece(Mount::Spoiler, work.trunk.origin);
    }

    void BuildStandIns() {
        Sculpture coarse = Sculpt(sheet, Detail::Coarse);
        // Two hulls, since a single convex one would also fill the space above the hood in front
        // of the cabin.
        work.hulls = {HullOf(Copy(coarse.bare, Region(Zones::Lower))),
                      HullOf(Copy(coarse.bare, Region(Zones::Side | Zones::Roof)))};

        // Inside the paint, which would otherwise be speckled with its own shadow.
        const auto shrunk = [&](const SkinPoint& point) {
            const Vec3 middle(0.0f, sheet.hull.sill.Evaluate(0.0f),
                              (sheet.hull.nose + sheet.hull.tail) / 2.0f);
            // A point 0.9 out from the centre plane moves in to 0.8685.
            return middle + (point.position - middle) * Vec3(0.965f, 0.96f, 0.975f);
        };
        MeshBuilder shadow = BothHalves(Finished(Moved(coarse.bare, shrunk), Finish::Paint));
        Join(coarse.skin, coarse.added);
        MeshBuilder distant = BothHalves(Moved(coarse.skin, AlongNormal(-0.012f)));
        // A copy, as the loop changes it. Only a box loses its radius, because for a tube the
        // radius is its thickness.
        for (Solid solid : sheet.solids) {
            if (solid.shape == Solid::Shape::Box) solid.radius = 0.0f;
            // Has to come before the finish is replaced, so that the distant car keeps its own
            // finishes.
            AddSolid(distant, solid);
            solid.finish = Finish::Paint;
            if (solid.collides || solid.mount == Mount::Spoiler) AddSolid(shadow, solid);
        }
        work.distant = distant.Build();
        work.shadow = shadow.Build();
    }

    const CarSheet& sheet;
    // `bare` stays whole for probing, `skin` loses each panel that is cut, and `added` holds trim
    // and gains the edges of the openings.
    Sculpture half;
    std::array<MeshBuilder, 6> meshes;  ///< by `Mount`

    Bodywork work;
};

void AddPrism(MeshBuilder& mesh, const Solid& solid) {
    const bool straight = solid.sweep == Vec2(0.0f) && solid.taper == 0.0f;
    // The lowest point of the side stays level, and the taper shrinks the height above it.
    const float base = std::ranges::min(solid.side, {}, [](Vec2 point) { return point.y; }).y;
    std::vector<std::vector<Vec3>> sections;
    // The sections crowd towards the ends, where the taper bends most. Its sixth power is about
    // 0.016 at 0.5, 0.46 at 0.88 and 1 at the end, so a taper of 0.5 leaves 77% of the height at
    // 0.88 and half at the end.
    for (const float across : {-1.0f, -0.88f, -0.5f, 0.0f, 0.5f, 0.88f, 1.0f}) {
        // Without sweep or taper the sections are alike, so the two ends are enough.
        if (straight && std::abs(across) < 1.0f) continue;
        const Vec2 shift = solid.sweep * Square(across);
        const float height = 1.0f - solid.taper * std::pow(across, 6.0f);
        auto& points = sections.emplace_back();
        for (const Vec2& point : solid.side) {
            // The side outline is drawn in (z, y): its x becomes the depth along the car.
            points.emplace_back(across * solid.size.x / 2.0f,
                                base + (point.y - base) * height + shift.y, point.x + shift.x);
        }
    }
    mesh.Loft(sections, {.capStart = true, .capEnd = true});
}

void AddShape(MeshBuilder& mesh, const Solid& solid) {
    mesh.Push(solid.center, Euler(solid.turn));
    if (solid.shape == Solid::Shape::Prism) {
        AddPrism(mesh, solid);
    } else if (solid.shape == Solid::Shape::Tube && solid.path.size() == 2) {
        // A path of two points is straight and needs no bends. Thin rods make do with 6 sides.
        mesh.Cylinder(solid.path[0], solid.path[1], solid.radius, solid.radius < 0.04f ? 6 : 12);
    } else if (solid.shape == Solid::Shape::Tube) {
        mesh.Tube(solid.path, solid.radius, 6);
    } else if (solid.radius > 0.0f) {
        mesh.RoundedBox({}, solid.size, solid.radius);
    } else {
        mesh.Box({}, solid.size);
    }
    mesh.Pop();
}

}  // namespace

Bodywork MakeBodywork(const CarSheet& sheet) {
    return Workshop(sheet).Build();
}

void AddSolid(MeshBuilder& mesh, const Solid& solid) {
    AddShape(Use(mesh, solid.finish), solid);
    if (!solid.paired) return;
    // The mirror is pushed outside the solid's own transform, so its position and turn are
    // mirrored as well as its shape.
    AddShape(mesh.Push({}, Quat(), mirrorImage), solid);
    mesh.Pop();
}

}  // namespace Tarmavion::Content
