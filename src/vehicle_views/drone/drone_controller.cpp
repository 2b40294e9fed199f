/*
 * Flies a rigid body from stored wishes: Rotate moves the target angles, OnFrame eases the view
 * toward them and turns the camera rig, and OnStep turns the body to that same view and pushes it
 * along. ResetMotion sets view and target alike, so that no old turn is left to play out. The two
 * Model components deal with shadows alone.
 */
#include "vehicle_views/drone/drone_controller.h"

#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"

namespace Norvexa::Drone {

using namespace engine;

namespace {

constexpr float SteepestPitch = 88.0f;  // degrees

}

RigidBody& DroneController::Body() const {
    return *Owner().Get<RigidBody>();
}

void DroneController::Rotate(Vec2 localRotation) {
    // Yaw wraps, 350 plus 20 giving 10, while pitch stops short of straight up or down, where yaw
    // would lose its meaning.
    targetY = Repeat(targetY + localRotation.x, 360.0f);
    targetX = Clamp(targetX - localRotation.y, -SteepestPitch, SteepestPitch);
}

void DroneController::ResetMotion() {
    const Vec3 angles = (cameraRig ? *cameraRig : Owner()).EulerAngles();
    movement = {};
    viewY = targetY = angles.y;
    // A pitch of 10 upward may be reported as 350. Clamped directly that would become 88; folded
    // first, it is -10.
    viewX = targetX = Clamp(DeltaAngle(0.0f, angles.x), -SteepestPitch, SteepestPitch);
    pitchVelocity = yawVelocity = 0.0f;
    Body().SetVelocity({});
    Body().SetAngularVelocity({});
}

void DroneController::OnFrame() {
    const float delta = Time::Delta();
    if (delta <= 0.0f) return;
    const auto ease = [&](float current, float target, float& velocity) {
        // The default 12 gives a smoothing time of 2 / 12, about 0.17 s; zero or less follows at
        // once.
        if (rotationSmoothness <= 0.0f) return target;
        return SmoothDampAngle(current, target, velocity, 2.0f / rotationSmoothness, delta);
    };
    viewX = ease(viewX, targetX, pitchVelocity);
    viewY = ease(viewY, targetY, yawVelocity);
    if (cameraRig) cameraRig->SetRotation(ViewRotation());
}

void DroneController::OnStep() {
    RigidBody& body = Body();
    body.MoveRotation(ViewRotation());
    const Vec3 push = ViewRotation() * movement * std::max(0.0f, acceleration);
    const float delta = Time::Delta();
    if (dampingCoefficient <= 0.0001f) return body.SetVelocity(body.Velocity() + push * delta);
    const float kept = std::exp(-dampingCoefficient * delta);
    // The exact result of steady push against drag over one step, so the speed does not depend on
    // the step's length. With next to no drag the division would break down, hence the plain sum
    // above.
    body.SetVelocity(body.Velocity() * kept + push * (1.0f - kept) / dampingCoefficient);
}

namespace Model {

void DroneLogic::OnStart() {
    for (const Ref<Object>& object : _disableObjects) {
        if (object) object->SetActive(false);
    }
    for (const Ref<Renderer>& renderer : _renderers) {
        if (renderer) renderer->shadowCasting = ShadowCasting::ShadowsOnly;
    }
}

void DroneModel::OnEnable() {
    _drone = _droneTemplate->Instantiate(Owner().WorldPose());
    for (Renderer* renderer : _drone->GetAllInChildren<Renderer>()) {
        renderer->shadowCasting = ShadowCasting::ShadowsOnly;
    }
}

void DroneModel::OnLateFrame() {
    _drone->SetWorldPose({Owner().Position(), Euler(0.0f, Owner().EulerAngles().y, 0.0f)});
}

void DroneModel::OnDisable() {
    if (_drone) _drone->Destroy();
}

}  // namespace Model

}  // namespace Norvexa::Drone
