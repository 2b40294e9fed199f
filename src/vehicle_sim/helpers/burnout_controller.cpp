/*
 * Holds the car in a burnout by overriding its driving aids, brake torque and wheel grip, and
 * shakes the body with forces on the rear. CacheVehicleState records the car's values just before
 * the first override, and RestoreVehicle writes them back when the conditions fail, the car or
 * preset changes, or the component is disabled. OnFrame can only begin a burnout; OnStep raises
 * burnoutAmount, applies the overrides again, ends the burnout and moves the chassis. The blended
 * values are worked out from the saved ones, so applying them repeatedly does not compound them.
 */
#include "vehicle_sim/helpers/burnout_controller.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/input/input_manager.h"
#include "vehicle_sim/wheel/wheel.h"

using namespace engine;

namespace Tarmavion {

void BurnoutController::OnEnable() {
    subscriptions += Traxvel_CarControllerV3::OnTraxvelPlayerSpawned.Subscribe(
        [this](Traxvel_CarControllerV3& vehicle) { BindVehicle(vehicle); });
    subscriptions += Traxvel_SceneManager::OnVehicleChanged.Subscribe([this] { FindVehicle(); });
    subscriptions += Traxvel_SceneManager::OnBehaviorChanged.Subscribe([this] { YieldToPreset(); });
}

void BurnoutController::OnDisable() {
    // The handlers capture this component, so they must not outlive it.
    subscriptions.Clear();
    RestoreVehicle();
}

void BurnoutController::FindVehicle() {
    if (const auto& active = Traxvel_SceneManager::Instance().activePlayerVehicle)
        BindVehicle(*active);
}

void BurnoutController::BindVehicle(Traxvel_CarControllerV3& vehicle) {
    if (car == &vehicle) return;
    // Has to run before car is replaced, because the saved values are written to whichever car is
    // bound.
    RestoreVehicle();
    car = vehicle;
    motion = {};
}

/// What was saved belongs to the old preset, and must not be put back over the new one.
void BurnoutController::YieldToPreset() {
    if (!saved || !car) return;
    RestoreVehicle();
    // Must follow the restore, which has just put the old preset's values on the car.
    car->VerifyBehavior();
}

/// The car picks its gear in the very frame in which both pedals go down, and would take the brake
/// as a wish for reverse before the next step could stop it.
void BurnoutController::OnFrame() {
    if (car && !saved && EvaluateConditions(*Traxvel_InputManager::Instance().inputs))
        ApplyBurnout();
}

void BurnoutController::OnStep() {
    if (!car) {
        // With no car left to write to, this only drops the saved state and zeroes the amount, so
        // that neither carries over to the next car.
        RestoreVehicle();
        searchTimer += Time::Step();
        if (searchTimer < VehicleSearchInterval) return;
        searchTimer = 0.0f;
        return FindVehicle();
    }

    const Traxvel_Inputs& inputs = *Traxvel_InputManager::Instance().inputs;
    if (EvaluateConditions(inputs)) {
        // At the default speed of 6 the blend takes about 0.17 s from nothing to full. The floor
        // of 0.01 keeps it moving even if the speed is set to zero or less.
        burnoutAmount =
            MoveTowards(burnoutAmount, 1.0f, Time::Step() * std::max(0.01f, gripBlendSpeed));
        ApplyBurnout();
    } else {
        RestoreVehicle();
    }
    // Called outside a burnout as well: the shaking still has to die away, and the squat against
    // the handbrake happens only when there is no burnout, since a held handbrake rules one out.
    ApplyChassisMotion(inputs);
}

// The front wheels are chosen only for FWD without overrideAllWheels. Every other setup spins the
// wheels that are not front ones.
bool BurnoutController::IsBurnoutWheel(const Traxvel_WheelCollider& wheel) const {
    const bool frontDriven =
        !car->overrideAllWheels && car->tyreTypeChoise == CarSetup::WheelType::FWD;
    return wheel.IsFront() == frontDriven;
}

bool BurnoutController::IsHandbrakeHeld(const Traxvel_Inputs& inputs) const {
    return std::max(inputs.handbrakeSignal, car->handbrakeSignal) > 0.1f;
}

bool BurnoutController::EvaluateConditions(const Traxvel_Inputs& inputs) const {
    const bool able = car->canControl && !car->externalController && car->direction == 1 &&
                      (car->engineRunning || !requireEngineRunning) &&
                      (car->isGrounded || !requireGrounded) && car->speed <= maxSpeed;
    return able && !IsHandbrakeHeld(inputs) && inputs.throttleSignal >= throttleThreshold &&
           (externalRequest || inputs.brakeSignal >= brakeThreshold);
}

// Tells how far the car has passed from creeping (0) to being held back (1). With a target of 6
// km/h it rises from 0 at 3 km/h to 1 at 9 km/h, so 6 km/h gives 0.5. Without rolling it is 1 at
// any speed, which selects the full hold.
float BurnoutController::GetRollBlend() const {
    if (!rollingBurnout) return 1.0f;
    const float target = std::max(0.1f, targetRollSpeed);
    return InverseLerp(0.5f * target, 1.5f * target, car->speed);
}

void BurnoutController::CacheVehicleState() {
    saved = {.originalTCS = car->TCS,
             .originalABS = car->ABS,
             .originalRevLimiter = car->useRevLimiter,
             .originalAutoReverse = car->AutoReverse,
             .originalAutomaticClutch = car->TxUseAutomaticClutch,
             .originalSteeringLimiter = car->useSteeringLimiter,
             .originalCounterSteering = car->useCounterSteering,
             .originalBrakeTorque = car->brakeTorque};
    for (const Ref<Traxvel_WheelCollider>& wheel : car->AllWheelColliders()) {
        if (!wheel) continue;
        saved->wheelStates.push_back({wheel, IsBurnoutWheel(*wheel), wheel->forwardGrip,
                                      wheel->sidewaysGrip, wheel->canBrake});
    }
}

void BurnoutController::ApplyBurnout() {
    // Once per burnout only: a second save would record the overridden values as the originals.
    if (!saved) CacheVehicleState();
    if (disableTractionControl) car->TCS = false;
    if (disableABS) car->ABS = false;
    if (disableRevLimiter) car->useRevLimiter = false;
    if (dumpClutch) car->TxUseAutomaticClutch = false;
    if (freeSteering) {
        car->useSteeringLimiter = car->useCounterSteering = false;
        car->counterSteerSignal = 0.0f;
    }
    car->AutoReverse = car->txCanGoReverseNow = false;

    const float rolling = GetRollBlend();
    const float holdScale = Lerp(minHoldBrakeScale, maxHoldBrakeScale, rolling);
    // With the default scales of 0 and 2 and the blend complete, the brakes are released at 3
    // km/h, have their normal torque at 6 and double at 9. That lets the car creep up to the
    // target speed and holds it there.
    car->brakeTorque = saved->originalBrakeTorque * Lerp(1.0f, holdScale, burnoutAmount);

    // Slow wheels get the higher grip so that they can push the car along. By default it falls
    // from 0.25 at 3 km/h to 0.1 at 9 km/h.
    const float forwardGrip = Lerp(rollForwardGrip, burnoutForwardGrip, rolling);
    for (const WheelState& state : saved->wheelStates) {
        if (!state.wheel || !state.isDriven) continue;
        state.wheel->forwardGrip = Lerp(state.originalForwardGrip, forwardGrip, burnoutAmount);
        state.wheel->sidewaysGrip =
            Lerp(state.originalSidewaysGrip, burnoutSidewaysGrip, burnoutAmount);
        // From halfway through the blend the spinning wheels no longer brake, which leaves the
        // holding to the other wheels.
        state.wheel->canBrake = state.originalCanBrake && burnoutAmount < 0.5f;
    }
}

void BurnoutController::RestoreVehicle() {
    burnoutAmount = 0.0f;
    // Emptying saved here ends the burnout even if the car is gone, and makes a repeated call
    // harmless to later changes on the car: with nothing saved, nothing is written.
    const std::optional<SavedCar> before = std::exchange(saved, std::nullopt);
    if (!before || !car) return;

    for (const WheelState& state : before->wheelStates) {
        if (!state.wheel) continue;
        state.wheel->forwardGrip = state.originalForwardGrip;
        state.wheel->sidewaysGrip = state.originalSidewaysGrip;
        state.wheel->canBrake = state.originalCanBrake;
    }
    car->TCS = before->originalTCS;
    car->ABS = before->originalABS;
    car->useRevLimiter = before->originalRevLimiter;
    car->AutoReverse = before->originalAutoReverse;
    car->TxUseAutomaticClutch = before->originalAutomaticClutch;
    car->useSteeringLimiter = before->originalSteeringLimiter;
    car->useCounterSteering = before->originalCounterSteering;
    car->brakeTorque = before->originalBrakeTorque;
}

void BurnoutController::ApplyChassisMotion(const Traxvel_Inputs& inputs) {
    // In the air or under kinematic control the offsets are dropped at once instead of being eased
    // out.
    if (!chassisMotion || !car->isGrounded || car->Rigid().IsKinematic()) {
        motion.bounce = motion.roll = motion.compression = 0.0f;
    } else if (car->RearLeftTyreCollider && car->RearRightTyreCollider) {
        ShakeRear();
        PressRearDown(inputs);
    }
}

// Needs saved to be set. ShakeRear calls it only while IsBurningOut, and RestoreVehicle clears the
// amount together with saved, so that holds. With no driven wheel left the result is 0.
float BurnoutController::SpinningWheelRpm() const {
    float sum = 0.0f;
    int count = 0;
    for (const WheelState& state : saved->wheelStates) {
        if (!state.wheel || !state.isDriven) continue;
        sum += std::abs(state.wheel->WheelCollider().Rpm());
        ++count;
    }
    return sum / std::max(count, 1);
}

void BurnoutController::ShakeRear() {
    const float step = Time::Step();
    float bounce = 0.0f, roll = 0.0f;
    if (IsBurningOut()) {
        const auto [slow, fast] = std::minmax(burnoutBounceFrequency.x, burnoutBounceFrequency.y);
        // With the default range, wheels averaging 450 rpm give 2.2 + 0.5 * 2.0 = 3.2 hertz.
        const float hertz = Lerp(slow, fast, SpinningWheelRpm() / 900.0f);
        // The phase is built up step by step, not computed from the time, so a change in wheel
        // speed alters the pace of the bounce without making it jump.
        motion.phase = Repeat(motion.phase + step * hertz * 2.0f * Pi, 2.0f * Pi);
        bounce = burnoutAmount * burnoutRearBounce * std::sin(motion.phase);
        roll = burnoutAmount * burnoutRearRoll * std::sin(0.73f * motion.phase + 1.1f);
    }
    const float smoothTime = std::max(0.03f, burnoutMotionSmoothTime);
    // Once the burnout is over both targets are 0, and the smoothing lets the shake fade out.
    motion.bounce = SmoothDamp(motion.bounce, bounce, motion.bounceVelocity, smoothTime, step);
    motion.roll = SmoothDamp(motion.roll, roll, motion.rollVelocity, smoothTime, step);

    const auto lift = [this](const Traxvel_WheelCollider& wheel, float acceleration) {
        car->Rigid().AddForceAtPosition(car->Owner().Up() * acceleration, wheel.Owner().Position(),
                                        ForceMode::Acceleration);
    };
    // Roll has opposite signs on the two sides, so it tilts the car without adding lift: a bounce
    // of 0.2 and a roll of 0.05 give 0.25 on the left and 0.15 on the right.
    lift(*car->RearLeftTyreCollider, motion.bounce + motion.roll);
    lift(*car->RearRightTyreCollider, motion.bounce - motion.roll);
}

void BurnoutController::PressRearDown(const Traxvel_Inputs& inputs) {
    const bool straining = IsHandbrakeHeld(inputs) && car->speed <= handbrakeRockMaxSpeed;
    // With the default threshold of 0.25, a throttle of 0.625 is halfway to full and gives 0.5. At
    // the default strength that ends up as 0.16 m/s² downwards.
    const float target =
        straining ? InverseLerp(handbrakeRockThrottleThreshold, 1.0f, inputs.throttleSignal) : 0.0f;
    motion.compression = MoveTowards(motion.compression, target,
                                     Time::Step() * std::max(0.01f, chassisMotionBlendSpeed));
    if (motion.compression <= 0.0f) return;

    // Pressing at the midpoint between the rear wheels loads both sides alike, so the tail squats
    // without leaning.
    const Vec3 axle = 0.5f * (car->RearLeftTyreCollider->Owner().Position() +
                              car->RearRightTyreCollider->Owner().Position());
    car->Rigid().AddForceAtPosition(
        car->Owner().Up() * (-motion.compression * handbrakeRearCompression), axle,
        ForceMode::Acceleration);
}

}  // namespace Tarmavion
