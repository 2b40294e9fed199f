#include "vehicle_sim/wheel/wheel.h"

#include "vehicle_sim/car/car_controller.h"

using namespace engine;

namespace Tarmavion {
namespace {

// The inner wheel of a turn runs on the tighter circle.
constexpr float InnerSteerShare = 1.152992f;
constexpr float OuterSteerShare = 0.921070f;

constexpr float PulseTorque = 1e7f;  ///< N·m

float WithDeadBand(float torque) {
    return std::abs(torque) > 1.0f ? torque : 0.0f;
}

}  // namespace

void Traxvel_WheelCollider::CommitMotorTorque(float torque) {
    torque = LimitWheelspin(torque);
    WheelCollider().motorTorque =
        torque == 0.0f || VerifyOvertorque() ? 0.0f : WithDeadBand(torque);
    pulsing = false;
}

float Traxvel_WheelCollider::LimitWheelspin(float torque) {
    Traxvel_CarControllerV3& car = CarController();
    const float rpm = WheelCollider().Rpm();
    const float slip = std::abs(wheelSlipAmountForward);
    car.TxTCSAct = car.TCS && std::abs(rpm) >= 1.0f && slip > Ground().slip;
    if (!car.TxTCSAct) return torque;

    // The cut is taken twice, and never turns the torque against the wheel's spin.
    const float cut = slip * car.TxTCSStrength;
    const float spin = rpm > 1.0f ? 1.0f : -1.0f;
    const float once = spin * torque * (1.0f - cut);
    return spin * std::max(0.0f, once - std::max(0.0f, once * cut));
}

bool Traxvel_WheelCollider::VerifyOvertorque() const {
    const Traxvel_CarControllerV3& car = CarController();
    const bool gearSpent =
        car.speed > car.CurrentGear().maxSpeed && car.engineRPM >= car.maxEngineRPM * 0.985f;
    const bool reverseSpent = car.direction == -1 && car.speed > car.maxReverseSpeed;
    return !car.engineRunning || car.speed > car.maxspeed || gearSpent || reverseSpent ||
           OutrunsEngine();
}

/// With no rev limiter, a wheel that has broken loose would otherwise gather spin without end.
bool Traxvel_WheelCollider::OutrunsEngine() const {
    if (std::abs(wheelSlipAmountForward) <= 1.0f) return false;
    const Traxvel_CarControllerV3& car = CarController();
    const float gearing = car.CurrentGear().txMaxRatio * car.finalRatio;
    return std::abs(WheelCollider().Rpm()) * gearing > car.maxEngineRPM;
}

void Traxvel_WheelCollider::CommitBrakeTorque(float torque) {
    Traxvel_CarControllerV3& car = CarController();
    car.TxABSAct = car.ABS && car.handbrakeSignal <= 0.1f &&
                   Clamp01(torque) * std::abs(wheelHit.forwardSlip) >= car.ABSThreshold;
    WheelCollider().brakeTorque = car.TxABSAct ? 0.0f : WithDeadBand(torque);
}

void Traxvel_WheelCollider::CommitSteering(float steerSignal, float angle) {
    const bool left = IsLeftSide();
    const float share = left == (steerSignal < 0.0f) ? InnerSteerShare : OuterSteerShare;
    WheelCollider().steerAngle = steerSignal * angle * share + (left ? toe : -toe);
}

void Traxvel_WheelCollider::ProcessStabilityBraking() {
    const Traxvel_CarControllerV3& car = CarController();
    if (!car.ESP || car.brakeSignal >= 0.5f || car.handbrakeSignal >= 0.5f) return;

    // The axle that slides is braked on one side, by as much as the other axle slides.
    const auto brakeBy = [&](float slip) {
        CommitBrakeTorque(car.brakeTorque * car.TxESPStrength * std::max(0.0f, slip));
    };
    if (car.underTurning) {
        if (car.FrontLeftTyreCollider == this) brakeBy(-car.aftSlip);
        if (car.FrontRightTyreCollider == this) brakeBy(car.aftSlip);
    }
    if (car.overTurning) {
        if (car.RearLeftTyreCollider == this) brakeBy(-car.foreSlip);
        if (car.RearRightTyreCollider == this) brakeBy(car.foreSlip);
    }
}

/// Stirs the collider so that it never dozes off. The controller's next step overwrites the torque
/// before it can act, so a wheel whose controller is off must not get it.
void Traxvel_WheelCollider::ProcessInvokeWheel() {
    if (!ActiveAndEnabled() || !CarController().ActiveAndEnabled()) return;
    CommitMotorTorque(PulseTorque);
    pulsing = true;
}

}  // namespace Tarmavion
