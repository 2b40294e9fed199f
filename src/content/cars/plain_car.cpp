/*
 * Builds a simple saloon from code: one body mesh with three material slots, two box colliders,
 * four scaled copies of a unit wheel, then the running gear and the fittings. BuildPlainCar keeps
 * that order because FitRunningGear needs the wheels and FitOutPlainCar needs the controller it
 * returns. The meshes, glass and trim are made on first use and shared by later cars; the paint is
 * made anew for each car.
 */
#include "content/cars/plain_car.h"

#include "content/cars/plain_car_fittings.h"
#include "content/cars/running_gear_fitting.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

namespace Tarmavion::Content {
namespace {

constexpr float WheelRadius = 0.33f;
constexpr float HalfWheelbase = 1.35f;
constexpr float HalfTrack = 0.8f;
constexpr float HalfWidth = 0.88f;
constexpr float Sill = 0.24f;

// The order is that of the materials BuildPlainCar hands to AddMesh: gloss, glass, trim.
enum Slot { Paint, Glass, Trim };

/// Gives an outline of (z, y) points a width about x = 0.
void ExtrudeAcross(MeshBuilder& mesh, const std::vector<Vec2>& side, float halfWidth) {
    // Turns the builder's axes so that the outline's first coordinate runs forward, its second up,
    // and the extrusion across the car.
    const Mat4 sideways(Vec4(Axis::Forward, 0), Vec4(Axis::Right, 0), Vec4(Axis::Up, 0),
                        {0, 0, 0, 1});
    mesh.Push(sideways).Extrude(side, -halfWidth, halfWidth, 30.0f).Pop();
}

/// From the tail over the top to the nose, and back along the sill through both arches.
std::vector<Vec2> BodyOutline() {
    std::vector<Vec2> side{{-2.0f, Sill},  {-2.15f, 0.4f}, {-2.15f, 0.84f}, {-2.05f, 0.95f},
                           {-1.4f, 0.97f}, {0.95f, 0.95f}, {1.6f, 0.89f},   {2.05f, 0.8f},
                           {2.15f, 0.72f}, {2.15f, 0.36f}, {2.02f, Sill}};
    // The front arch comes first, since the outline is on its way back from the nose; the other
    // order would make it cross itself. With an arch of 0.41 the front one runs from z = 1.76 to z
    // = 0.94 and tops out near y = 0.73.
    for (const float axle : {HalfWheelbase, -HalfWheelbase}) {
        constexpr float arch = WheelRadius + 0.08f;
        side.emplace_back(axle + arch, Sill);
        for (int degrees = 0; degrees <= 180; degrees += 20) {
            const float angle = degrees * DegToRad;
            side.emplace_back(axle + arch * std::cos(angle), WheelRadius + arch * std::sin(angle));
        }
        side.emplace_back(axle - arch, Sill);
    }
    return side;
}

MeshPtr BodyMesh() {
    MeshBuilder mesh;
    ExtrudeAcross(mesh.Slot(Paint), BodyOutline(), HalfWidth);
    ExtrudeAcross(mesh.Slot(Glass),
                  {{-1.5f, 0.95f}, {-0.95f, 1.37f}, {0.25f, 1.37f}, {0.95f, 0.95f}}, 0.74f);
    mesh.Slot(Paint).RoundedBox({0, 1.38f, -0.35f}, {1.54f, 0.06f, 1.3f}, 0.03f);
    for (const float x : {-0.73f, 0.73f}) {
        mesh.Beam({x, 0.94f, 0.96f}, {x, 1.37f, 0.25f}, {0.07f, 0.07f});
        mesh.Beam({x, 0.94f, -0.3f}, {x, 1.37f, -0.36f}, {0.07f, 0.08f});
        mesh.Beam({x, 0.94f, -1.5f}, {x, 1.37f, -0.94f}, {0.07f, 0.12f});
    }
    // The arches are cut through the full width, so this dark core closes the view between the
    // wheels. Its side at x = 0.65 clears the tyre's inner side at 0.8 - 0.36 * 0.33 = 0.68.
    mesh.Slot(Trim).Box({0, 0.5f, 0}, {1.3f, 0.56f, 3.7f});
    mesh.Box({0, 0.6f, 2.15f}, {0.6f, 0.14f, 0.02f});
    return mesh.Build();
}

/// Of radius 1 about the x axis.
MeshPtr WheelMesh() {
    const Vec2 tyre[] = {{0.62f, -0.3f}, {0.88f, -0.36f}, {1.0f, -0.26f},
                         {1.0f, 0.26f},  {0.88f, 0.36f},  {0.62f, 0.3f}};
    MeshBuilder mesh;
    // The parts below are modelled about y; this turn lays the axle along x, and the Pop before
    // Build ends it.
    mesh.Push({}, Euler(0, 0, 90));
    mesh.Paint(Color::Hex(0x1C1C1F)).Lathe(tyre, 20);
    mesh.Paint(Color::Hex(0x303236)).Cylinder({0, -0.16f, 0}, {0, 0.16f, 0}, 0.63f, 20);
    mesh.Paint(Color::Hex(0xC9CDD2)).Cylinder({0, -0.32f, 0}, {0, 0.32f, 0}, 0.16f);
    for (const float face : {-0.28f, 0.28f}) mesh.Torus({0, face, 0}, 0.62f, 0.05f, 20, 4);
    for (int spoke = 0; spoke < 5; ++spoke) {
        // Reaches from 0.06, inside the hub, to 0.62, at the rim.
        mesh.Push({}, Euler(0, 72.0f * spoke, 0)).Box({0.34f, 0, 0}, {0.56f, 0.6f, 0.13f}).Pop();
    }
    return mesh.Pop().Build();
}

}  // namespace

Object& AddPlainWheel(Object& car, std::string name, Vec3 hub, float radius) {
    static const MeshPtr mesh = WheelMesh();
    static const MaterialPtr material = Material::Lit(Colors::White);
    Object& wheel = car.AddChild(std::move(name), hub);
    // The mesh has radius 1, so the scale is the radius itself, and children of the wheel are
    // scaled with it.
    wheel.SetLocalScale(Vec3(radius));
    AddMesh(wheel, mesh, material);
    return wheel;
}

Traxvel_CarControllerV3& BuildPlainCar(Object& root, Color paint, const RunningGear& gear) {
    static const MeshPtr mesh = BodyMesh();
    static const MaterialPtr glass = Material::Lit(Color::Hex(0x16202A), 0.9f);
    static const MaterialPtr trim = Material::Lit(Color::Hex(0x141518));
    Object& body = root.AddChild("Body");
    const MaterialPtr gloss = Material::Lit(paint, 0.7f);
    AddMesh(body, mesh, {gloss, glass, trim});
    // This box ends at y = 0.94, where the cabin's box begins, and its floor at 0.26 keeps it off
    // the road.
    body.Add<BoxCollider>(Vec3(2 * HalfWidth, 0.68f, 4.3f), Vec3(0, 0.6f, 0));
    body.Add<BoxCollider>(Vec3(1.5f, 0.46f, 1.7f), Vec3(0, 1.17f, -0.3f));

    const auto wheel = [&](const char* name, float side, float end) -> Object& {
        // The radius is left to AddPlainWheel's default, which must stay equal to WheelRadius, or
        // the tyres float above the ground or sink into it.
        return AddPlainWheel(root, name, {side * HalfTrack, WheelRadius, end * HalfWheelbase});
    };
    const WheelModels wheels{wheel("Wheel FL", -1, 1), wheel("Wheel FR", 1, 1),
                             wheel("Wheel RL", -1, -1), wheel("Wheel RR", 1, -1)};
    Traxvel_CarControllerV3& car = FitRunningGear(root, wheels, gear);
    FitOutPlainCar(car, gloss, trim);
    return car;
}

TemplatePtr PlainCar(const RunningGear& gear) {
    // The gear is captured by value, as the template may run after the caller's argument is gone.
    return MakeTemplate("Plain Car",
                        [gear](Object& root) { BuildPlainCar(root, PlainCarRed, gear); });
}

}  // namespace Tarmavion::Content
