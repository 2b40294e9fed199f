/*
 * Turns the parking plans into scene objects, one layout under the root for each level.
 * BuildParkingCourses finds the middle of a plan's place in the city, and BuildParkingCourse
 * creates an inactive layout there and fills it with start, bay, props, cones, gates and movers,
 * placed in the layout's own axes. What a level needs later (layout, start, bay, outline renderer,
 * cones) goes into the returned ParkingTrainingCourse; props, gates and movers are reachable only
 * through the layout. Materials and repeated meshes come from one shared kit, while props, gates
 * and car bodies get meshes of their own.
 */
#include "modes/training/kit/parking_course_builder.h"

#include <cstdio>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "modes/training/kit/parking_courses.h"
#include "modes/training/parking_moving_obstacle.h"
#include "modes/training/parking_route_mover.h"
#include "modes/training/parking_training_cone.h"
#include "procedural/characters/person.h"
#include "procedural/city/kit/props.h"
#include "shell/city_map.h"

namespace Tarmavion::Content {

using namespace engine;
using City::Prop;

namespace {

constexpr Color Orange = Color::Hex(0xF2701E);
constexpr Color Concrete = Color::Hex(0xB9B6AE);
constexpr Color Stripe = Color::Hex(0xD8382C);
constexpr Color Ink = Color::Hex(0x23262C);
// Width along x, then length along z. Both the drawn outline and the baySize handed to the course
// come from it, so the lines and the recorded bay stay in step.
constexpr Vec2 BaySize{3.0f, 6.0f};

Quat Heading(float degrees) {
    return Euler(0.0f, degrees, 0.0f);
}

/// The meshes and the one material that every course shares.
struct Kit {
    // One lit material serves the differently coloured pieces, because their colours are painted
    // into the meshes and not set here.
    MaterialPtr plain = Material::Lit(Colors::White);
    MaterialPtr paint = Material::Unlit(Colors::White);
    MeshPtr cone = [] {
        MeshBuilder shape;
        shape.Paint(Orange).Box({0, 0.025f, 0}, {0.52f, 0.05f, 0.52f});
        shape.Paint(Orange).Cone({0, 0.05f, 0}, {0, 0.76f, 0}, 0.21f, 0.035f, 14);
        shape.Paint(Colors::White).Cone({0, 0.34f, 0}, {0, 0.5f, 0}, 0.135f, 0.1f, 14, false);
        return shape.Build();
    }();
    // The side strips run past the ends by half a line each and the end strips stop short of them,
    // so the corners are filled once. With a 3 by 6 m bay and 0.16 m lines, the end strips reach x
    // = 1.42, just where the side strips' inner edges lie.
    MeshPtr outline = [] {
        MeshBuilder shape;
        constexpr float line = 0.16f, y = 0.03f;
        const Vec2 half = BaySize / 2.0f;
        for (float side : {-1.0f, 1.0f}) {
            shape.Box({side * half.x, y, 0}, {line, 0.02f, BaySize.y + line});
            shape.Box({0, y, side * half.y}, {BaySize.x - line, 0.02f, line});
        }
        return shape.Build();
    }();
    // Points along +z, the way the bay faces: the shaft runs from z = -1.6 to 0.4 and the head
    // from there to its tip at 1.6.
    MeshPtr arrow = [] {
        MeshBuilder shape;
        constexpr float y = 0.035f;
        shape.Box({0, y, -0.6f}, {0.36f, 0.01f, 2.0f});
        shape.Triangle({-0.8f, y, 0.4f}, {0, y, 1.6f}, {0.8f, y, 0.4f});
        return shape.Build();
    }();
};

// Built on the first call and kept until the program ends, so meshes and materials are not made
// during static initialisation.
const Kit& Shared() {
    static const Kit kit;
    return kit;
}

Object& AddPart(Object& parent, std::string name, Vec3 local, float heading = 0.0f) {
    return parent.AddChild(std::move(name), local, Heading(heading));
}

Vec3 Local(const CourseSpot& spot, float lift = 0.0f) {
    return {spot.x, lift, spot.z};
}

// Bounds hold half sizes and the collider takes full ones, hence the doubling.
void AddSolids(Object& object, const std::vector<Bounds>& solids) {
    for (const Bounds& box : solids) object.Add<BoxCollider>(box.extents * 2.0f, box.center);
}

// The object's origin is the prop's middle on the ground, so shapes and colliders are lifted by
// half their height. Cases that build a shape break to the shared AddMesh at the end; those that
// use a ready city mesh add it themselves and return.
void AddProp(Object& layout, const CourseProp& prop) {
    Object& object = AddPart(layout, "Prop", Local(prop.at), prop.at.heading);
    MeshBuilder shape;
    switch (prop.piece) {
        case CoursePiece::Barrier: {
            const Vec3 size = prop.size;
            shape.Paint(Concrete).Box({0, size.y / 2, 0}, size);
            // Stands out 1 cm on each side so that its faces don't coincide with the concrete and
            // flicker. On a 1.1 m barrier the band covers 0.93 to 1.03 m. The collider below keeps
            // to the plain size.
            shape.Paint(Stripe).Box({0, size.y - 0.12f, 0}, {size.x + 0.02f, 0.1f, size.z + 0.02f});
            object.Add<BoxCollider>(size, Vec3(0, size.y / 2, 0));
            break;
        }
        case CoursePiece::Pillar: {
            shape.Paint(Concrete).Box({0, 1.5f, 0}, {0.6f, 3.0f, 0.6f});
            // Three bands of 0.3 m, yellow, dark, yellow, cover the lowest 0.9 m.
            for (int band = 0; band < 3; ++band) {
                shape.Paint(band % 2 ? Ink : Color::Hex(0xF2C230))
                    .Box({0, 0.15f + 0.3f * band, 0}, {0.62f, 0.3f, 0.62f});
            }
            object.Add<BoxCollider>(Vec3(0.6f, 3.0f, 0.6f), Vec3(0, 1.5f, 0));
            break;
        }
        case CoursePiece::Container: {
            constexpr Vec3 size{2.5f, 2.6f, 12.2f};
            const Color paints[] = {Color::Hex(0x2E7D9A), Color::Hex(0xC8552E)};
            shape.Paint(paints[prop.variant % 2]).Box({0, size.y / 2, 0}, size);
            // Ten ribs, from -5.4 to 5.4. The limit lies a little above the last one, so rounding
            // gathered by the repeated addition can't drop it. They take the colour painted just
            // before.
            for (float z = -5.4f; z <= 5.5f; z += 1.2f)
                shape.Box({0, size.y / 2, z}, {size.x + 0.06f, size.y - 0.2f, 0.12f});
            object.Add<BoxCollider>(size, Vec3(0, size.y / 2, 0));
            break;
        }
        case CoursePiece::Bus: {
            constexpr Vec3 size{2.55f, 3.1f, 11.0f};
            shape.Paint(Color::Hex(0xE8B422)).Box({0, 0.35f + size.y / 2, 0}, size);
            shape.Paint(Ink).Box({0, 2.4f, 0}, {size.x + 0.04f, 0.9f, size.z - 1.2f});
            for (float z : {-3.6f, 3.6f}) {
                for (float x : {-1.1f, 1.1f})
                    shape.Paint(Ink).Cylinder({x - 0.15f, 0.5f, z}, {x + 0.15f, 0.5f, z}, 0.5f);
            }
            // Covers the body alone, from 0.35 m above the ground up to 3.45 m; the wheels have no
            // collider.
            object.Add<BoxCollider>(size, Vec3(0, 0.35f + size.y / 2, 0));
            break;
        }
        case CoursePiece::Planter: {
            shape.Paint(Concrete).Box({0, 0.35f, 0}, {1.2f, 0.7f, 2.4f});
            shape.Paint(Color::Hex(0x4E8A3A)).Box({0, 0.75f, 0}, {1.0f, 0.2f, 2.2f});
            for (float z : {-0.7f, 0.0f, 0.7f})
                shape.Paint(Color::Hex(0xD9487A)).Sphere({0, 0.95f, z}, 0.28f, 8);
            // Reaches 0.9 m, just over the soil at 0.85 m, while the flowers stand up to 1.23 m
            // and stick out above it.
            object.Add<BoxCollider>(Vec3(1.2f, 0.9f, 2.4f), Vec3(0, 0.45f, 0));
            break;
        }
        case CoursePiece::ParkedCar:
        case CoursePiece::Shelter: {
            // The remainder wraps a car's variant round the city's list, so a plan may use a
            // number beyond its end. A shelter ignores the variant.
            const Prop kind = prop.piece == CoursePiece::Shelter
                                  ? Prop::BusShelter
                                  : City::ParkedCars[prop.variant % City::ParkedCars.size()];
            const City::PropShape& shaped = City::ShapeOf(kind);
            AddMesh(object, shaped.mesh, Shared().plain);
            AddSolids(object, shaped.solid);
            return;
        }
    }
    AddMesh(object, shape.Build(), Shared().plain);
}

// The plan's y is the layout's z. The body is not made kinematic, unlike those of gates and
// movers, so a car can knock the cone about; its centre of mass is set low, at 0.2 m of 0.76 m.
// The collider is 5 cm narrower on each side than the drawn base.
Ref<ParkingTrainingCone> AddCone(Object& layout, Vec2 at) {
    Object& object = AddPart(layout, "Cone", {at.x, 0.0f, at.y});
    AddMesh(object, Shared().cone, Shared().plain);
    auto& body = object.Add<RigidBody>(2.5f);
    body.SetCenterOfMass({0, 0.2f, 0});
    object.Add<BoxCollider>(Vec3(0.42f, 0.76f, 0.42f), Vec3(0, 0.38f, 0));
    return object.Add<ParkingTrainingCone>();
}

// The origin is the hinge and the gate reaches from it along its own +z, so turning the object
// swings it about that end. A kinematic body lets a script move it without a car pushing it away.
void AddGate(Object& layout, const CourseGate& gate) {
    Object& object = AddPart(layout, gate.swing ? "Boom" : "Sliding Gate",
                             Local(gate.hinge, gate.swing ? 1.0f : 0.0f), gate.hinge.heading);
    auto& body = object.Add<RigidBody>(200.0f);
    body.SetKinematic(true);
    MeshBuilder shape;
    if (gate.swing) {
        // Rounds down, then stretches the pieces to fill the length: 7 m gives 8 pieces of 0.875
        // m. A boom needs at least 0.8 m, or no piece is drawn.
        const int pieces = static_cast<int>(gate.length / 0.8f);
        for (int i = 0; i < pieces; ++i) {
            const float piece = gate.length / pieces;
            shape.Paint(i % 2 ? Colors::White : Stripe)
                .Box({0, 0, piece * (i + 0.5f)}, {0.16f, 0.16f, piece});
        }
        object.Add<BoxCollider>(Vec3(0.2f, 0.2f, gate.length), Vec3(0, 0, gate.length / 2));
    } else {
        constexpr float height = 2.1f;
        shape.Paint(Color::Hex(0x3C6E9E))
            .Box({0, height / 2, gate.length / 2}, {0.12f, height, gate.length});
        shape.Paint(Colors::White)
            .Box({0, height - 0.3f, gate.length / 2}, {0.14f, 0.12f, gate.length - 0.2f});
        object.Add<BoxCollider>(Vec3(0.14f, height, gate.length),
                                Vec3(0, height / 2, gate.length / 2));
    }
    AddMesh(object, shape.Build(), Shared().plain);
    // A door slides along its own length, which the offset gives in the layout's axes.
    const Vec3 slide = Heading(gate.hinge.heading) * Vec3(0, 0, gate.length);
    // With a heading of 90 and a length of 4.1 m, `slide` is 4.1 m along +x: a door that spans x =
    // -2.05 to 2.05 when shut ends up wholly beside its opening.
    object.Add<ParkingMovingObstacle>().Configure(gate.swing, -85.0f, slide, 3.5f, 3.0f, 1.2f,
                                                  gate.phase);
}

// The nose is at +z, where the lamp strip sits. The paint is part of the mesh, so each car builds
// its own.
MeshPtr CarBodyShape(Color paint) {
    MeshBuilder shape;
    shape.Paint(paint).RoundedBox({0, 0.72f, 0}, {1.78f, 0.62f, 4.2f}, 0.12f);
    shape.Paint(paint).RoundedBox({0, 1.22f, -0.25f}, {1.6f, 0.5f, 2.2f}, 0.15f);
    shape.Paint(Ink).Box({0, 1.22f, -0.25f}, {1.64f, 0.38f, 2.0f});
    shape.Paint(Color::Hex(0xFFF4C8)).Box({0, 0.78f, 2.1f}, {1.4f, 0.14f, 0.04f});
    return shape.Build();
}

// Centred on the origin with its axle along x, so it can roll in place. The bar pokes out 1 cm on
// each side; without it nothing on the round wheel would show that it turns.
MeshPtr WheelShape() {
    MeshBuilder shape;
    shape.Paint(Ink).Cylinder({-0.12f, 0, 0}, {0.12f, 0, 0}, 0.32f, 14);
    shape.Paint(Concrete).Box({0, 0, 0}, {0.26f, 0.4f, 0.08f});
    return shape.Build();
}

// Reads the first route point as the starting place, so the route must not be empty.
void AddTraffic(Object& layout, const CourseMover& mover) {
    const Color paints[] = {Color::Hex(0x2F6FD6), Color::Hex(0xD84A36), Color::Hex(0x3FA35B),
                            Color::Hex(0xE8E4DA)};
    Object& object = layout.AddChild("Traffic Car", {mover.points[0].x, 0, mover.points[0].y});
    auto& body = object.Add<RigidBody>(1200.0f);
    body.SetKinematic(true);
    object.Add<BoxCollider>(Vec3(1.8f, 1.3f, 4.3f), Vec3(0, 0.85f, 0));
    // The shell is a sibling of the wheels, not their parent, so moving it leaves the wheels and
    // the collider where they are.
    Object& visual = object.AddChild("Body");
    AddMesh(visual, CarBodyShape(paints[mover.look % 4]), Shared().plain);
    // Made with the first traffic car and shared by the later ones.
    static const MeshPtr wheel = WheelShape();
    std::vector<Ref<Object>> steered, spinning;
    for (float z : {1.3f, -1.3f}) {
        for (float x : {-0.8f, 0.8f}) {
            // Two nested objects per wheel keep steering and rolling apart: the front pivots are
            // steered and the rims of all four spin. A wheel centre at 0.32 m, its radius, puts
            // the tyre on the ground.
            Object& pivot = object.AddChild("Wheel", {x, 0.32f, z});
            Object& rim = pivot.AddChild("Rim");
            AddMesh(rim, wheel, Shared().plain);
            if (z > 0.0f) steered.emplace_back(pivot);
            spinning.emplace_back(rim);
        }
    }
    std::vector<Vec3> route;
    for (Vec2 point : mover.points) route.emplace_back(point.x, 0.0f, point.y);
    auto& driver = object.Add<ParkingRouteMover>();
    driver.Configure(route, mover.pauses, mover.speed, mover.loop, mover.delay,
                     Vec3(1.4f, 0.8f, 2.2f), nullptr);
    // The last two values equal the wheel's radius and the distance between the axles at z = 1.3
    // and -1.3; change them together with the wheels above.
    driver.ConfigureVehicle(&visual, steered, spinning, 0.32f, 2.6f);
}

// Needs a route with at least one point, like AddTraffic, but hands the mover the person's
// animator, where a car passes none.
void AddWalker(Object& layout, const CourseMover& mover) {
    Object& object = layout.AddChild("Walker", {mover.points[0].x, 0, mover.points[0].y});
    auto& body = object.Add<RigidBody>(75.0f);
    body.SetKinematic(true);
    object.Add<CapsuleCollider>(0.3f, 1.8f, Vec3(0, 0.9f, 0));
    Animator& animator = AddPerson(object, PasserBy(40 + mover.look));
    std::vector<Vec3> route;
    for (Vec2 point : mover.points) route.emplace_back(point.x, 0.0f, point.y);
    object.Add<ParkingRouteMover>().Configure(route, mover.pauses, mover.speed, mover.loop,
                                              mover.delay, Vec3(0.35f, 0.9f, 0.7f), &animator);
}

// Fills the bay's part of `course`. The outline wears the caller's `waiting` material and its
// renderer is recorded in the course; the arrow is only drawn. One flag of the plan both draws the
// arrow and demands the heading, so a player sees it whenever it counts.
void AddBay(Object& layout, ParkingTrainingCourse& course, const ParkingCoursePlan& plan,
            const MaterialPtr& waiting) {
    Object& bay = AddPart(layout, "Bay", Local(plan.bay), plan.bay.heading);
    course.bay = bay;
    course.baySize = BaySize;
    course.requireArrowHeading = plan.arrow;
    Object& outline = bay.AddChild("Outline");
    auto& lines = AddMesh(outline, Shared().outline, waiting);
    lines.shadowCasting = ShadowCasting::Off;
    course.outline.emplace_back(lines);
    if (plan.arrow) {
        auto& arrow = AddMesh(bay.AddChild("Arrow"), Shared().arrow, Shared().paint);
        arrow.shadowCasting = ShadowCasting::Off;
    }
}

}  // namespace

ParkingTrainingCourse BuildParkingCourse(Object& root, const ParkingCoursePlan& plan, int index,
                                         Vec3 middle, const MaterialPtr& waiting) {
    char name[24];
    std::snprintf(name, sizeof name, "Level %02d", index + 1);
    Object& layout = root.AddChild(name, middle);
    // Switched off before its parts are added, so that none of the levels stands active in the
    // city while they are built.
    layout.SetActive(false);

    ParkingTrainingCourse course;
    course.layout = layout;
    course.spawn = AddPart(layout, "Start", Local(plan.spawn, 0.4f), plan.spawn.heading);
    AddBay(layout, course, plan, waiting);
    for (const CourseProp& prop : plan.props) AddProp(layout, prop);
    for (Vec2 cone : plan.cones) course.cones.push_back(AddCone(layout, cone));
    for (const CourseGate& gate : plan.gates) AddGate(layout, gate);
    for (const CourseMover& mover : plan.movers) {
        // Both builders below read points[0], which an empty route doesn't have.
        if (mover.points.empty()) continue;
        if (mover.car) {
            AddTraffic(layout, mover);
        } else {
            AddWalker(layout, mover);
        }
    }
    return course;
}

std::vector<ParkingTrainingCourse> BuildParkingCourses(Object& root, const CityMap& map,
                                                       const MaterialPtr& waitingOutline) {
    std::vector<ParkingTrainingCourse> courses;
    const std::vector<ParkingCoursePlan>& plans = ParkingCoursePlans();
    for (int i = 0; i < static_cast<int>(plans.size()); ++i) {
        const CityPlace* place = map.FindPlace(plans[i].place);
        // Only the place's position is used, not its rotation, so the plans' x and z stay east and
        // north.
        const Vec3 middle = place ? place->pose.position : Vec3(0.0f);
        // Results keep the order of the plans, so a course's index is its level's index.
        courses.push_back(BuildParkingCourse(root, plans[i], i, middle, waitingOutline));
    }
    return courses;
}

}  // namespace Tarmavion::Content
