/*
 * Nudges the car's handling by writing small corrections to its rigid body and front tyres. The
 * methods do not call one another; they work from the body's motion, the speed and the state of
 * the wheels. The steering helper carries a smoothed yaw angle and the last heading from one call
 * to the next. The stability check applies no force itself: it measures slip and sets flags, and
 * CommandBrake reads TxESPAct to decide whether a wheel without a brake command keeps its torque.
 */
#include "vehicle_sim/car/car_controller.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "vehicle_sim/wheel/wheel.h"

using namespace engine;

namespace Tarmavion {
namespace {

/// Metres to the right for each rad/s of yaw.
float CenterOfMassShift(CarSetup::COMAssisterTypes aid) {
    switch (aid) {
        using enum CarSetup::COMAssisterTypes;
        case Slight: return 0.1f;
        case Medium: return 0.2f;
        case Opposite: return -0.2f;
        case Off: break;
    }
    return 0.0f;
}

}  // namespace

void Traxvel_CarControllerV3::ProcessCenterOfMass() {
    RigidBody& body = Rigid();
    // The shift is added to COM's own position, so it follows the present yaw rate and does not
    // build up. At 2 rad/s Slight moves the centre 0.2 m to the right and Opposite 0.4 m to the
    // left.
    const float shift = Dot(body.AngularVelocity(), Owner().Up()) * CenterOfMassShift(COMAid);
    body.SetCenterOfMass(COM->LocalPosition() + Axis::Right * shift);
}

void Traxvel_CarControllerV3::ProcessSteerHelper() {
    const auto hasTouchedGround = [](const auto& wheel) { return wheel->wheelHit.point != Vec3(); };
    if (!isGrounded || !std::ranges::all_of(AllWheelColliders(), hasTouchedGround)) return;

    // The body is nudged toward the yaw rate that the front wheels ask for: 3°/s for each degree.
    RigidBody& body = Rigid();
    const float forward = ForwardVelocity();
    // Below 1 m/s the factor fades the yaw out, and in reverse it flips the sign, because the same
    // steering then turns the car the other way.
    const float yawRate = body.AngularVelocity().y * RadToDeg * Clamp(forward, -1.0f, 1.0f);
    txVelocityAngle =
        Lerp(txVelocityAngle, Clamp(yawRate / 3.0f, -45.0f, 45.0f), Time::Step() * 20.0f);
    const float shortfall = FrontLeftTyreCollider->WheelCollider().steerAngle - txVelocityAngle;
    // At strength 1, a shortfall of 10° at 10 m/s or more adds 0.1 rad/s per call, whatever the
    // car's mass.
    const float nudge =
        shortfall * Clamp(forward, -10.0f, 10.0f) / 1000.0f * steerAidAngularVelStrength;
    body.AddRelativeTorque(Axis::Up * nudge, ForceMode::VelocityChange);

    // The direction of travel follows a share of the turn, unless that was a jump.
    const float yaw = Owner().EulerAngles().y;
    // Passing from 359° to 1° reads as -358°, which the limit below rejects; otherwise it would
    // swing the velocity round.
    const float turn = yaw - std::exchange(oldRotation, yaw);
    if (std::abs(turn) < 10.0f) {
        const Quat follow = AngleAxis(turn * steerAidLinearVelStrength * 0.5f, Axis::Up);
        body.SetVelocity(follow * body.Velocity());
    }
}

void Traxvel_CarControllerV3::ProcessTractionHelper() {
    if (!isGrounded) return;
    const RigidBody& body = Rigid();
    const Vec3 travel = Normalized(ProjectOnPlane(body.Velocity(), Owner().Up()));
    const float slideToLeft = -Dot(travel, Owner().Right());
    const float eased = 1.0f - Clamp01(tractionAidStrength * std::abs(body.AngularVelocity().y));

    // Front tyres that are counter-steered give way, so that catching a slide does not snap back.
    for (Traxvel_WheelCollider* wheel : {&*FrontLeftTyreCollider, &*FrontRightTyreCollider}) {
        // A leftward slide of 0.3 with the wheels at -10° gives -3, so the tyre is eased. With
        // strength 0.5 and a yaw of 1 rad/s its stiffness factor is 0.5.
        const bool counterSteered = slideToLeft * wheel->WheelCollider().steerAngle < 0.0f;
        wheel->tractionHelpedSidewaysStiffness = counterSteered ? eased : 1.0f;
    }
}

void Traxvel_CarControllerV3::ProcessAngularDragHelper() {
    Rigid().SetAngularDamping(10.0f * Clamp01(speed * angularDragAidStrength / 1000.0f));
}

void Traxvel_CarControllerV3::ProcessESPCheck() {
    if (!ESP || TxESPBroken) {
        foreSlip = aftSlip = 0.0f;
        // A flag left set would stop CommandBrake from releasing the brakes of uncommanded wheels.
        underTurning = overTurning = TxESPAct = false;
        return;
    }
    foreSlip = FrontLeftTyreCollider->wheelSlipAmountSideways +
               FrontRightTyreCollider->wheelSlipAmountSideways;
    aftSlip = RearLeftTyreCollider->wheelSlipAmountSideways +
              RearRightTyreCollider->wheelSlipAmountSideways;
    underTurning = std::abs(foreSlip) >= ESPThreshold;
    overTurning = std::abs(aftSlip) >= ESPThreshold;
    TxESPAct = underTurning || overTurning;
}

}  // namespace Tarmavion
