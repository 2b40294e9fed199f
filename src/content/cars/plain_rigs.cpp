#include "content/cars/plain_rigs.h"

#include "content/cars/fittings.h"
#include "content/cars/plain_car.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "vehicle_sim/trailer/truck_trailer.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

constexpr Color Chassis = Color::Hex(0x1E2024), Panelling = Color::Hex(0xE8E9EB);
constexpr Color Livery = Color::Hex(0x1F4FA8), Glazing = Color::Hex(0x1B2733);
constexpr float hitchHeight = 0.42f;  // metres

void AddModel(Object& object, const MeshBuilder& model) {
    static const MaterialPtr material = Material::Lit(Colors::White);
    AddMesh(object, model.Build(), material);
}

MeshBuilder TruckModel() {
    MeshBuilder model;
    model.Paint(Chassis).Box({0, 0.75f, -0.1f}, {1.2f, 0.5f, 6.4f});
    model.Box({0, 0.62f, 3.1f}, {2.3f, 0.36f, 0.3f}).Box({0, 0.7f, -3.25f}, {2.3f, 0.3f, 0.1f});
    model.Box({0, 1.4f, 3.2f}, {1.3f, 0.45f, 0.04f});
    model.Paint(Livery).RoundedBox({0, 1.9f, 2.3f}, {2.25f, 1.7f, 1.8f}, 0.16f, 2);
    model.Box({0, 0.95f, 2.95f}, {2.25f, 0.4f, 0.5f});
    model.Paint(Glazing).Box({0, 2.2f, 3.2f}, {1.85f, 0.7f, 0.03f});
    model.Box({0, 2.2f, 2.45f}, {2.28f, 0.62f, 0.95f});
    model.Paint(Panelling).Box({0, 2.2f, -1.0f}, {2.4f, 2.2f, 4.55f});
    model.Paint(Livery).Box({0, 1.7f, -1.0f}, {2.43f, 0.35f, 4.58f});
    return model;
}

RunningGear TruckGear() {
    RunningGear gear;
    gear.mass = 4500.0f;
    gear.centerOfMass = {0.0f, 0.75f, 0.0f};
    gear.setup.maxspeed = 120.0f;
    gear.setup.maxEngineTorque = 520.0f;
    gear.setup.finalRatio = 7.0f;
    gear.setup.brakeTorque = 7000.0f;
    gear.setup.antiRollFrontHorizontal = gear.setup.antiRollRearHorizontal = 8000.0f;
    gear.setup.useExhaustFlame = false;
    return gear;
}

/// In the units of a trailer of size 1.
constexpr Vec3 cargoCenter{0.0f, 1.05f, -2.6f}, cargoSize{1.5f, 1.2f, 2.8f};

MeshBuilder TrailerModel(Color stripe, float size) {
    MeshBuilder model;
    model.Paint(Chassis);
    for (const float side : {-1.0f, 1.0f}) {
        model.Beam({0, hitchHeight, -0.2f}, Vec3(side * 0.5f, 0.45f, -1.3f) * size, {0.07f, 0.07f});
    }
    model.Push({}, Quat(), Vec3(size));
    model.Box({0, 0.72f, cargoCenter.z}, {2.0f, 0.05f, 1.7f});
    model.Paint(Panelling).RoundedBox(cargoCenter, cargoSize, 0.08f);
    model.Paint(stripe).Box(cargoCenter + Axis::Up * 0.2f, {1.52f, 0.22f, 2.82f});
    return model;
}

Traxvel_TruckTrailer::TrailerWheel AddTrailerWheel(Object& root, Vec3 hub, float radius,
                                                   float load) {
    auto& collider = root.AddChild("Wheel Collider", hub).Add<WheelCollider>();
    collider.radius = radius;
    collider.mass = load / 5.0f;
    collider.center = Axis::Up * (collider.suspensionDistance / 2.0f);
    collider.suspensionSpring = {.spring = load * 160.0f, .damper = load * 12.0f};
    // Tyres that bite sooner than those of whatever tows it keep it from snaking.
    collider.sidewaysFriction = {.extremumSlip = 0.15f, .asymptoteValue = 0.9f, .stiffness = 1.5f};
    return {collider, AddPlainWheel(root, "Wheel", hub, radius)};
}

void AddCoupling(Object& root) {
    auto& joint = root.Add<ConfigurableJoint>();
    joint.anchor = FitHitch(root, Axis::Up * hitchHeight).LocalPosition();
    joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = JointMotion::Limited;
    joint.lowAngularXLimit.limit = -35.0f;
    joint.highAngularXLimit.limit = 35.0f;
    joint.angularYLimit.limit = 65.0f;
    joint.angularZLimit.limit = 20.0f;
}

}  // namespace

void BuildPlainPoliceCar(Object& root) {
    BuildPlainCar(root, Panelling);
    AddModel(root.AddChild("Livery"),
             MeshBuilder().Paint(Livery).Box({0, 0.83f, -0.15f}, {1.81f, 0.1f, 3.5f}));
    FitSirenBar(root, {0.0f, 1.41f, -0.2f});
}

void BuildPlainTruck(Object& root) {
    constexpr float radius = 0.5f;
    Object& body = root.AddChild("Body");
    AddModel(body, TruckModel());
    body.Add<BoxCollider>(Vec3(2.4f, 2.8f, 6.5f), Vec3(0.0f, 1.9f, -0.03f));

    const auto wheel = [&](const char* name, float side, float z) -> Object& {
        return AddPlainWheel(root, name, {side * 1.0f, radius, z}, radius);
    };
    const WheelModels wheels{wheel("Wheel FL", -1, 2.1f), wheel("Wheel FR", 1, 2.1f),
                             wheel("Wheel RL", -1, -1.9f), wheel("Wheel RR", 1, -1.9f)};
    FitRunningGear(root, wheels, TruckGear());
    FitFrontLamps(root, {1.08f, 0.95f, 3.2f});
    FitRearLamps(root, {1.1f, 0.7f, -3.3f});
    FitExhaust(root, {-0.45f, 0.5f, -3.3f});
    FitHitch(root, {0.0f, hitchHeight, -3.55f});
}

void BuildPlainTrailer(Object& root, Color stripe, float size) {
    const float mass = 500.0f * size * size * size;
    root.Add<RigidBody>(mass);
    Object& body = root.AddChild("Body");
    AddModel(body, TrailerModel(stripe, size));
    body.Add<BoxCollider>(cargoSize * size, cargoCenter * size);
    AddCoupling(root);
    FitRearLamps(root, Vec3(0.68f, 0.62f, cargoCenter.z - cargoSize.z / 2.0f) * size);

    auto& trailer = root.Add<Traxvel_TruckTrailer>();
    trailer.brakeWhenDetached = true;
    trailer.COM = root.AddChild("COM", Vec3(0.0f, 0.45f, cargoCenter.z) * size);
    trailer.legs = root.AddChild("Legs", Axis::Back * 0.6f);
    AddModel(*trailer.legs, MeshBuilder()
                                .Paint(Chassis)
                                .Cylinder({}, Axis::Up * 0.7f, 0.035f, 6)
                                .Box({0, 0.43f, 0}, {0.4f, 0.06f, 0.06f})
                                .Box({}, {0.2f, 0.04f, 0.2f}));
    for (const float x : {-0.88f, 0.88f}) {
        for (const float z : {-0.4f, 0.4f}) {
            const Vec3 hub = Vec3(x, 0.3f, cargoCenter.z + z) * size;
            trailer.trailerWheels.push_back(AddTrailerWheel(root, hub, hub.y, mass / 4.0f));
        }
    }
}

void Couple(Object& trailer, const Object& vehicle) {
    const Vec3 hitch = vehicle.GetInChildren<Traxvel_TrailerAttachPoint>()->Owner().LocalPosition();
    trailer.SetWorldPose({vehicle.TransformPoint(Flat(hitch)), vehicle.Rotation()});
    trailer.Get<ConfigurableJoint>()->connectedBody = vehicle.Get<RigidBody>();
}

}  // namespace Tarmavion::Content
