/*
 * Computes a car's figures from its stock template and its installed stages, then writes them into
 * a controller. Calculate is the shared source of numbers: Apply adds the saved gearbox, gears and
 * wheels, while ApplyRemotePresentation sets only engine, speed, brake and turbo values. Both
 * finish by raising Applied, when the car is complete. Within Apply the gearbox has to go first,
 * since the top speed and the gears' speeds are worked out from the ratios it leaves in the car.
 */
#include "tuning/upgrades/vehicle_upgrade_tuning.h"

#include "engine/core/math.h"
#include "engine/physics/rigid_body.h"
#include "tuning/powertrain/vehicle_performance_tuning.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"

using namespace engine;

namespace Tarmavion {
namespace {

using Part = VehicleUpgradePart;
using Stats = VehicleUpgradeTuning::Stats;
using Tuning = VehiclePerformanceTuning;

// A gear's speed is never allowed to fall to zero; a ratio that produced infinity or NaN ends as 1
// too.
int RoundedAtLeastOne(float value) {
    if (!IsFinite(value)) return 1;
    return std::max(1, RoundToInt(static_cast<double>(value)));
}

/// The stock curve, stretched `rpmScale` times along the revs and `torqueScale` times up.
SharedCurve StretchedCurve(const CarSetup& stock, float rpmScale, float torqueScale) {
    const SharedCurve source = Tuning::FactoryCurve(stock);
    Curve stretched;
    for (const CurveKey& key : source->Keys()) {
        stretched.AddKey({.time = key.time * rpmScale,
                          .value = key.value * torqueScale,
                          .inTangent = key.inTangent * (torqueScale / rpmScale),
                          .outTangent = key.outTangent * (torqueScale / rpmScale)});
    }
    return MakeCurve(std::move(stretched));
}

void ApplyEngine(Traxvel_CarControllerV3& car, const CarSetup& stock, const Stats& stats) {
    car.maxEngineTorque = stats.Torque;
    car.maxEngineRPM = stats.Redline;
    car.engineInertia = stats.Inertia;
    const float k = stats.Redline / std::max(1.0f, stock.maxEngineRPM);
    car.maxEngineTorqueAtRPM = stock.maxEngineTorqueAtRPM * k;
    // The rebuild comes before the stretched curve is assigned, so the curve with the stock shape
    // is the one that remains.
    car.ProcessReCreateEngineTorqueCurve();
    car.autoGenerateEngineRPMCurve = stock.autoGenerateEngineRPMCurve;
    car.engineTorqueCurve =
        StretchedCurve(stock, k, stats.Torque / std::max(1.0f, stock.maxEngineTorque));
}

/// The gears' speeds after the engine's revs and the shift point have moved.
void RescaleGears(Traxvel_CarControllerV3& car, const CarSetup& stock, float k, float shiftUp) {
    const std::size_t count = std::min(car.gears.size(), stock.gears.size());
    for (std::size_t i = 0; i < count; ++i) {
        const CarSetup::Gear& g = stock.gears[i];
        CarSetup::Gear& h = car.gears[i];
        // How much taller or shorter the tuned gear is than the stock one. If the stock ratios
        // multiply to 12 and the tuned ones to 15, d is 0.8, and a gear good for 50 now tops out
        // at 40 before the redline's factor k.
        const float d = (stock.finalRatio * g.txMaxRatio) / (car.finalRatio * h.txMaxRatio);
        h.maxSpeed = RoundedAtLeastOne(k * (d * static_cast<float>(g.maxSpeed)));
        // The stock change-up speed moves with the shift point: shiftUp over the stock shift rpm
        // is the share of revs at which the gear is now left.
        h.targetRateForNextGear = RoundedAtLeastOne(
            shiftUp * (d * static_cast<float>(g.targetRateForNextGear)) / stock.gearShiftUpRPM);
    }
}

// Each value is the stock wheel's times a factor, never the car's own, so applying twice gives the
// same wheel. If either wheel is missing, that corner is left as it is.
void ApplyWheel(const Ref<Traxvel_WheelCollider>& wheel, const Ref<Traxvel_WheelCollider>& from,
                const Stats& stats) {
    if (!wheel || !from) return;
    wheel->forwardGrip = stats.Grip * from->forwardGrip;
    wheel->sidewaysGrip = from->sidewaysGrip * stats.Grip;
    SuspensionSpring& spring = wheel->WheelCollider().suspensionSpring;
    const SuspensionSpring& stockSpring = from->WheelCollider().suspensionSpring;
    spring.spring = stockSpring.spring * stats.Spring;
    spring.damper = stockSpring.damper * stats.Damper;
}

void ApplyWheels(Traxvel_CarControllerV3& car, const Traxvel_CarControllerV3& stock,
                 const Stats& stats) {
    ApplyWheel(car.FrontLeftTyreCollider, stock.FrontLeftTyreCollider, stats);
    ApplyWheel(car.FrontRightTyreCollider, stock.FrontRightTyreCollider, stats);
    ApplyWheel(car.RearLeftTyreCollider, stock.RearLeftTyreCollider, stats);
    ApplyWheel(car.RearRightTyreCollider, stock.RearRightTyreCollider, stats);
}

// The turbo upgrade can add a turbo to a car without one, but stage 0 does not remove a factory
// turbo.
bool HasTurbo(const CarSetup& stock, const VehicleUpgradeTuning::Upgrades& state) {
    return stock.txUseTurbo || state.installed[static_cast<int>(Part::Turbo)] > 0;
}

}  // namespace

// Repairs the caller's record, then adds up the parts' shares before scaling the stock figure. The
// shares are summed, not multiplied: engine 2 and turbo 1 give 1 + 0.15 + 0.065 = 1.215, so 400
// N·m becomes 486. A record with nothing installed returns the stock values, except that inertia
// is held at 0.02 or more.
Stats VehicleUpgradeTuning::Calculate(const Traxvel_CarControllerV3& stock, Upgrades& state) {
    state.Sanitize();
    const auto stage = [&](Part part) {
        return static_cast<float>(state.installed[static_cast<int>(part)]);
    };
    const float E = stage(Part::Engine), C = stage(Part::Ecu), T = stage(Part::Turbo);
    const float I = stage(Part::IntakeExhaust), B = stage(Part::Brakes);
    const float R = stage(Part::Tires), S = stage(Part::Suspension);

    // Each sum is formed term by term, in single precision, before it scales the stock figure.
    float torque = 1.0f + 0.075f * E;
    torque += 0.025f * C;
    torque += 0.065f * T;
    torque += 0.025f * I;
    float inertia = 1.0f - 0.035f * E;
    inertia -= 0.025f * C;
    float speed = 1.0f + 0.018f * E;
    speed += 0.008f * C;
    speed += 0.018f * T;
    speed += 0.006f * I;

    return {.Torque = stock.maxEngineTorque * torque,
            .Redline = stock.maxEngineRPM * (1.0f + 0.012f * C),
            .Inertia = std::max(0.02f, stock.engineInertia * inertia),
            .SpeedLimit = stock.maxspeed * speed,
            .BrakeTorque = stock.brakeTorque * (1.0f + 0.12f * B),
            .Grip = 1.0f + 0.045f * R,
            .Spring = 1.0f + 0.035f * S,
            .Damper = 1.0f + 0.07f * S};
}

void VehicleUpgradeTuning::Apply(Traxvel_CarControllerV3* car, const Traxvel_CarControllerV3* stock,
                                 Upgrades& state, const Powertrain& saved) {
    if (!car || !stock || car->externalController) return;
    const Stats stats = Calculate(*stock, state);

    // The stock engine and the saved gearbox first, against a redline that the stages raised.
    Powertrain gearbox = saved;
    // The engine part of the saved tuning is switched off in this copy; the stages alone decide
    // the engine, and the caller's saved tuning is untouched.
    gearbox.hasEngine = false;
    Powertrain defaults = Tuning::Capture(*stock);
    // The defaults carry the raised redline, so the gearbox is not fitted against the stock one.
    defaults.redline = stats.Redline;
    const Powertrain applied =
        Tuning::ApplyUsingDefaults(car, stock, gearbox, defaults, true, true);

    ApplyEngine(*car, *stock, stats);
    car->brakeTorque = stats.BrakeTorque;
    // Reads the ratios just applied to the car, so it cannot move above the gearbox step.
    car->maxspeed = stats.SpeedLimit * Tuning::GearboxSpeedScale(car, stock);
    car->txUseTurbo = HasTurbo(*stock, state);
    car->tractionAidStrength = stock->tractionAidStrength;

    const float k = stats.Redline / std::max(1.0f, stock->maxEngineRPM);
    // A saved shift point is held 100 rpm under the redline, or the engine might never reach it:
    // at 7420 rpm the highest allowed is 7320. Without saved gears, the stock point rises with the
    // redline.
    car->gearShiftUpRPM = applied.hasTransmission
                              ? std::min(applied.shiftRpm, stats.Redline - 100.0f)
                              : k * stock->gearShiftUpRPM;
    RescaleGears(*car, *stock, k, car->gearShiftUpRPM);
    ApplyWheels(*car, *stock, stats);
    // New springs must reach a body that has settled on the old ones.
    if (auto* body = car->Owner().Get<RigidBody>(); body && body->ActiveAndEnabled())
        body->WakeUp();
    car->InvalidatePowerToWeight();
    // Raised last, so listeners see the finished car and the repaired record.
    Applied.Raise(*car, &state);
}

// Unlike Apply, this does not turn away externally controlled cars, and it leaves gearbox, grip
// and suspension alone. The top speed therefore goes in without a gearbox factor.
void VehicleUpgradeTuning::ApplyRemotePresentation(Traxvel_CarControllerV3* car,
                                                   const Traxvel_CarControllerV3* stock,
                                                   Upgrades& state) {
    if (!car || !stock) return;
    const Stats stats = Calculate(*stock, state);
    car->maxEngineTorque = stats.Torque;
    car->maxEngineRPM = stats.Redline;
    car->engineInertia = stats.Inertia;
    car->maxspeed = stats.SpeedLimit;
    car->brakeTorque = stats.BrakeTorque;
    car->maxEngineTorqueAtRPM =
        (stats.Redline * stock->maxEngineTorqueAtRPM) / std::max(1.0f, stock->maxEngineRPM);
    car->txUseTurbo = HasTurbo(*stock, state);
    // Called once the new torque and rpm values are in place.
    car->ProcessReCreateEngineTorqueCurve();
    car->InvalidatePowerToWeight();
    Applied.Raise(*car, &state);
}

}  // namespace Tarmavion
