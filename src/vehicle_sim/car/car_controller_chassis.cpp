#include "vehicle_sim/car/car_controller.h"

#include "engine/physics/rigid_body.h"
#include "vehicle_sim/core/handling_preset.h"
#include "vehicle_sim/wheel/wheel.h"

using namespace engine;

namespace Tarmavion {
namespace {

/// How far a wheel hangs: 0 fully compressed, 1 fully extended or in the air.
float Travel(const Traxvel_WheelCollider& wheel) {
    const WheelCollider& collider = wheel.WheelCollider();
    if (!wheel.isGrounded || collider.suspensionDistance <= 0.0f) return 1.0f;
    const float depth = -wheel.Owner().InverseTransformPoint(wheel.wheelHit.point).y;
    return (depth - collider.radius) / collider.suspensionDistance;
}

void Lift(RigidBody& body, const Traxvel_WheelCollider& wheel, float force) {
    if (wheel.isGrounded)
        body.AddForceAtPosition(wheel.Owner().Up() * force, wheel.Owner().Position());
}

void ApplyBar(RigidBody& body, const Traxvel_WheelCollider& a, const Traxvel_WheelCollider& b,
              float stiffness) {
    if (stiffness == 0.0f || !a.ActiveAndEnabled() || !b.ActiveAndEnabled()) return;
    const float force = (Travel(a) - Travel(b)) * stiffness;
    Lift(body, a, -force);
    Lift(body, b, force);
}

}  // namespace

void Traxvel_CarControllerV3::Steering() {
    switch (turningType) {
        case SteeringType::Curve: steerAngle = steerAngleCurve->Evaluate(speed); break;
        case SteeringType::Simple:
            steerAngle = Lerp(txOrgSteerAngle, highspeedsteerAngle,
                              InverseLerp(0.0f, highspeedsteerAngleAtspeed, speed));
            break;
        case SteeringType::Constant: steerAngle = txOrgSteerAngle; break;
    }
}

void Traxvel_CarControllerV3::Wheels() {
    const float engineTorque = engineTorqueCurve->Evaluate(engineRPM) * throttleSignal -
                               EngineBrakingTorque() * (1.0f - throttleSignal);
    const float gearing = direction * CurrentGear().txMaxRatio * finalRatio * (1.0f - clutchSignal);
    const float torque =
        handbrakeSignal <= 0.1f ? engineTorque * gearing / std::max(poweredWheels, 1) : 0.0f;

    for (const Ref<Traxvel_WheelCollider>& each : AllWheelColliders()) {
        Traxvel_WheelCollider& wheel = *each;
        // Nitrous feeds only a tyre short of its best grip. Past that it could only spin the wheel
        // faster and throw the engine onto its limiter, and so slow a launch down.
        const float boost = wheel.PastPeakGrip() ? 1.0f : 1.0f + boostSignal;
        wheel.CommitMotorTorque(wheel.canPower ? torque * boost * wheel.powerMultiplier : 0.0f);
        wheel.CommitSteering(wheel.canSteer ? steerSignal * wheel.steeringMultiplier : 0.0f,
                             steerAngle);
        CommandBrake(wheel);
    }
}

/// A wheel that gets no command keeps its torque: the stability aid's, or under the handbrake the
/// foot brake's last.
void Traxvel_CarControllerV3::CommandBrake(Traxvel_WheelCollider& wheel) const {
    if (!wheel.canBrake) {
        wheel.CommitBrakeTorque(0.0f);
    } else if (handbrakeSignal > 0.5f) {
        if (!wheel.canHandbrake) return;
        wheel.CommitBrakeTorque(brakeTorque * handbrakeSignal * wheel.handbrakeMultiplier);
    } else if (brakeSignal >= 0.05f) {
        wheel.CommitBrakeTorque(brakeTorque * brakeSignal * wheel.brakingMultiplier);
    } else if (!TxESPAct) {
        wheel.CommitBrakeTorque(0.0f);
    }
}

void Traxvel_CarControllerV3::ProcessAntiRollBars() {
    RigidBody& body = Rigid();
    ApplyBar(body, *FrontLeftTyreCollider, *FrontRightTyreCollider, antiRollFrontHorizontal);
    ApplyBar(body, *RearLeftTyreCollider, *RearRightTyreCollider, antiRollRearHorizontal);
    ApplyBar(body, *FrontLeftTyreCollider, *RearLeftTyreCollider, antiRollVertical);
    ApplyBar(body, *FrontRightTyreCollider, *RearRightTyreCollider, antiRollVertical);
}

void Traxvel_CarControllerV3::VerifyGrounded() {
    isGrounded = std::ranges::any_of(
        AllWheelColliders(), [](const auto& wheel) { return wheel->WheelCollider().IsGrounded(); });
}

void Traxvel_CarControllerV3::ApplyPresetYawTorque() {
    constexpr float yawAcceleration = 2.5f;  // rad/s² at full lock

    const HandlingPreset* preset = Preset();
    // A car that has lost its driver still refers to the record that the player's keys fill.
    if (!preset || !preset->applyRelativeForce || !isGrounded || !TakesInput()) return;
    Rigid().AddRelativeTorque(Axis::Up * (inputs->steerSignal * direction * yawAcceleration),
                              ForceMode::Acceleration);
}

void Traxvel_CarControllerV3::ApplyDownforce() {
    const float force = downForce * Clamp(ForwardVelocity(), 0.0f, 300.0f);
    Rigid().AddForceAtPosition(Owner().Up() * -force, COM->Position());
}

}  // namespace Tarmavion
