#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/template.h"

namespace engine {
class Renderer;
class RigidBody;
}  // namespace engine

namespace Norvexa::Drone {

/// Flies the rigid body beside it the way its camera looks.
class DroneController final : public engine::Component {
public:
    engine::Ref<engine::Object> cameraRig;  ///< turned every frame; optional
    float acceleration = 50.0f;             ///< m/s²
    float dampingCoefficient = 5.0f;        ///< a second; the top speed is the ratio of the two
    float rotationSmoothness = 12.0f;

    /// Strafe, climb and forward.
    void Move(engine::Vec3 localMovement) { movement = engine::ClampLength(localMovement, 1.0f); }
    /// Degrees to the right and up.
    void Rotate(engine::Vec2 localRotation);
    void ResetMotion();

private:
    int ExecutionOrder() const override { return 100; }
    void OnEnable() override { ResetMotion(); }
    void OnDisable() override { movement = {}; }
    void OnFrame() override;
    void OnStep() override;
    engine::RigidBody& Body() const;
    engine::Quat ViewRotation() const { return engine::Euler(viewX, viewY, 0.0f); }

    engine::Vec3 movement;
    float targetX = 0.0f, targetY = 0.0f, viewX = 0.0f, viewY = 0.0f;  ///< pitch and yaw, degrees
    float pitchVelocity = 0.0f, yawVelocity = 0.0f;
};

namespace Model {

/// Leaves a model only its shadow, so that it never blocks its own camera.
class DroneLogic final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    std::vector<engine::Ref<engine::Object>> _disableObjects;

private:
    void OnStart() override;
};

/// Keeps the shadow of a model under its object, level however that pitches.
class DroneModel final : public engine::Component {
public:
    engine::TemplatePtr _droneTemplate;

private:
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;

    engine::Ref<engine::Object> _drone;
};

}  // namespace Model

}  // namespace Norvexa::Drone
