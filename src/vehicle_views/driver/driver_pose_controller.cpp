/*
 * Connects the seated driver to its car, its input source and the body visibility setting.
 * OnEnable makes the subscriptions: the chosen source then refreshes the steering, throttle and
 * gear fields whenever it raises its signal, and the animator's inverse kinematics pass calls
 * PoseBody. Settings must be in place before enabling, or neither input nor posing is hooked up.
 */
#include "vehicle_views/driver/driver_pose_controller.h"

#include "engine/animation/animator.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "shell/preferences/switch_preferences.h"
#include "vehicle_views/driver/driver_inputs.h"

namespace Tarmavion {

using namespace engine;

void DriverPoseController::OnEnable() {
    if (vehicleObeyBodyVisibilitySetting) {
        subscriptions += DriverBodyVisibility::Changed.Subscribe(
            [this](bool visible) { ApplyBodyVisibility(visible); });
        // The signal only reports later changes, so the present setting has to be applied once by
        // hand.
        ApplyBodyVisibility(DriverBodyVisibility::Visible());
    }
    // The joint is connected first because SetBodyPhysics may destroy it and clear the reference.
    if (vehicleBodyJoint) vehicleBodyJoint->connectedBody = vehicleVehicleRigidbody;
    SetBodyPhysics(vehicleUseBodyPhysics);

    if (!vehicleAvatarSettings) return;
    ListenToInput();
    if (vehicleAnimator) {
        subscriptions += vehicleAnimator->inverseKinematicsPass.Subscribe([this] { PoseBody(); });
    }
}

void DriverPoseController::OnStart() {
    vehicleLastGear = vehicleCurrentGear;
    if (vehicleAvatarSettings)
        Owner().SetLocalPosition(vehicleAvatarSettings->vehicleAvatarPosition);
}

void DriverPoseController::SetBodyPhysics(bool value) {
    vehicleUseBodyPhysics = value;
    // Passing true only records the flag; no joint is made. After a first switch-off the reference
    // is null, so repeated calls end here too.
    if (value || !vehicleBodyJoint) return;
    if (auto* body = vehicleBodyJoint->Owner().Get<RigidBody>()) {
        // A kinematic body ignores forces, so it does not drop away from the seat once the joint
        // is gone.
        body->SetKinematic(true);
        body->SetInterpolated(false);
    }
    vehicleBodyJoint->Destroy();
    vehicleBodyJoint = nullptr;
}

void DriverPoseController::ApplyBodyVisibility(bool visible) {
    // The search runs only while the list is empty. Renderers added below the driver after that
    // are not picked up.
    if (vehicleBodyMeshRenderers.empty()) {
        const auto found = Owner().GetAllInChildren<Renderer>(Inactive::Include);
        vehicleBodyMeshRenderers.assign(found.begin(), found.end());
    }
    for (const Ref<Renderer>& renderer : vehicleBodyMeshRenderers) {
        if (renderer) renderer->SetEnabled(visible);
    }
}

void DriverPoseController::ListenToInput() {
    const auto listen = [this](auto* source, auto read) {
        // Without a source nothing is subscribed, and the input fields keep their last values.
        if (source) subscriptions += source->updated.Subscribe([=] { read(*source); });
    };
    const Object& avatar = Owner();
    using enum DriveAvatarInputType;
    // The generic controller and the axis adapter are looked up through the parents, the other
    // adapters on the driver's own object alone.
    switch (vehicleAvatarSettings->vehicleAvatarInputType) {
        case Player:
            return listen(avatar.GetInParents<DriverGenericController>(), [this](auto& vehicle) {
                ReadNamedAxes();
                vehicleCurrentGear = vehicle.currentGear;
            });
        case AxisAdapter:
            return listen(avatar.GetInParents<DriverAxisInputAdapter>(), [this](auto& axes) {
                const float gain = vehicleAvatarSettings->vehicleAISteerMultiplier;
                // The gain can push the axis out of range: 0.6 with a multiplier of 2 is 1.2, held
                // to 1. This adapter leaves the gear untouched.
                vehicleHorizontalInput = Clamp(axes.vehicleAxis_Horizontal * gain, -1.0f, 1.0f);
                vehicleVerticalInput = axes.vehicleAxis_Vertical;
            });
        case Traxvel:
            return listen(avatar.Get<DriverVehicleInputAdapter>(), [this](auto& car) {
                vehicleHorizontalInput = car.Horizontal();
                vehicleVerticalInput = car.Vertical();
                vehicleCurrentGear = car.Gear();
            });
        case AxisGearAdapter:
            return listen(avatar.Get<DriverAxisGearInputAdapter>(), [this](auto& gearbox) {
                vehicleHorizontalInput = vehicleVerticalInput = 0.0f;
                vehicleCurrentGear = gearbox.Gear();
            });
        case GearAdapter:
            return listen(avatar.Get<DriverGearInputAdapter>(), [this](auto& gearbox) {
                ReadNamedAxes();
                vehicleCurrentGear = gearbox.vehicleGear_Value;
            });
        // Nothing is subscribed, which leaves the public input fields to whoever writes them.
        case Custom: return;
    }
}

void DriverPoseController::ReadNamedAxes() {
    const DriverPoseSettings& settings = *vehicleAvatarSettings;
    // Chosen anew at each reading, so a change of vehicleMobile counts from the next update. On
    // the keyboard, axis names other than "Horizontal" and "Vertical" read as 0.
    const auto read = settings.vehicleMobile ? DriverAxes::Touch : DriverAxes::Device;
    vehicleHorizontalInput = read(settings.vehicleSteeringAxis);
    vehicleVerticalInput = read(settings.vehicleThrottleAxis);
}

}  // namespace Tarmavion
