#pragma once

#include <array>

#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"

namespace support {

/// A flat square of triangles around the origin, with `cells` along each side.
inline engine::CollisionMeshPtr GridMesh(float size, int cells) {
    std::vector<engine::Vec3> positions;
    std::vector<std::uint32_t> indices;
    for (int row = 0; row <= cells; ++row) {
        for (int column = 0; column <= cells; ++column) {
            const std::uint32_t at = positions.size(), above = at + cells + 1;
            positions.emplace_back(size * column / cells - size / 2, 0,
                                   size * row / cells - size / 2);
            if (row == cells || column == cells) continue;
            indices.insert(indices.end(), {at, above, above + 1, at, above + 1, at + 1});
        }
    }
    return std::make_shared<engine::CollisionMesh>(std::move(positions), indices);
}

/// A car of 1500 kg with nothing but a body and four default wheels. At rest its origin is on the
/// ground.
struct TestCar {
    explicit TestCar(const engine::Pose& pose = {})
        : object(engine::Object::Create("Car")), body(object.Add<engine::RigidBody>(1500.0f)) {
        object.SetWorldPose(pose);
        object.Add<engine::BoxCollider>(engine::Vec3(1.8f, 1.1f, 4.4f), engine::Vec3(0, 0.8f, 0));
        body.SetCenterOfMass({0, 0.45f, 0.1f});
        body.SetLinearDamping(0.01f);
        body.SetAngularDamping(0.5f);
        body.SetInterpolated(true);
        for (int i = 0; i < 4; ++i) {
            const engine::Vec3 hub(i % 2 ? 0.78f : -0.78f, 0.43f, i < 2 ? 1.35f : -1.35f);
            wheels[i] = &object.AddChild("Wheel", hub).Add<engine::WheelCollider>();
            wheels[i]->mass = 100;
        }
    }

    void Steer(float degrees) { wheels[0]->steerAngle = wheels[1]->steerAngle = degrees; }
    void Drive(float torque) { wheels[2]->motorTorque = wheels[3]->motorTorque = torque; }
    void BrakeRear(float torque) { wheels[2]->brakeTorque = wheels[3]->brakeTorque = torque; }

    engine::Object& object;
    engine::RigidBody& body;
    std::array<engine::WheelCollider*, 4> wheels;  ///< front left and right, then rear
};

}  // namespace support
