/*
 * Turns the player's devices, or a record set as override, into the signals that drive the car.
 * Inputs picks the record, shapes pedals and steering, limits the signals and then lets
 * ChooseDirection decide between forward and reverse, which must come last because it reads the
 * limited pedals. Signals from an external controller skip the shaping but not the limits. Key
 * events arrive separately, through the handlers that SubscribeToInputEvents sets up.
 */
#include "vehicle_sim/car/car_controller.h"

#include "engine/scene/time.h"
#include "vehicle_sim/input/input_manager.h"
#include "vehicle_sim/wheel/wheel.h"

using namespace engine;

namespace Tarmavion {

void Traxvel_CarControllerV3::ProcessOverrideInputs(std::shared_ptr<Traxvel_Inputs> record) {
    overrideInputs = true;
    inputs = std::move(record);
}

void Traxvel_CarControllerV3::ProcessOverrideInputs(std::shared_ptr<Traxvel_Inputs> record,
                                                    bool enableExternalController) {
    ProcessOverrideInputs(std::move(record));
    externalController = enableExternalController;
}

void Traxvel_CarControllerV3::DeactivateOverrideInputs(bool disableExternalController) {
    overrideInputs = false;
    externalController = !disableExternalController;
}

void Traxvel_CarControllerV3::SubscribeToInputEvents() {
    const auto answer = [this](auto& notice, auto action) {
        // TakesInput is asked at each event, not once at subscription, so the answer follows the
        // car's present state. The actions hold this and references to its lamps, so the
        // subscriptions must not outlive the car.
        subscriptions += notice.Subscribe([this, action](auto... state) {
            if (TakesInput()) action(state...);
        });
    };
    const auto toggle = [](bool& lamp) { return [&lamp] { lamp = !lamp; }; };
    const auto indicate = [this](IndicatorsOn side) {
        return [this, side] { ToggleIndicators(side); };
    };

    using Keys = Traxvel_InputManager;
    answer(Keys::ProcessOnStartStopEngine, [this] { TerminateOrStartEngine(); });
    answer(Keys::OnLowBeamHeadlights, toggle(lowBeamHeadLightsOn));
    answer(Keys::OnHighBeamHeadlights, toggle(highBeamHeadLightsOn));
    answer(Keys::ProcessOnIndicatorLeft, indicate(IndicatorsOn::Left));
    answer(Keys::ProcessOnIndicatorRight, indicate(IndicatorsOn::Right));
    answer(Keys::ProcessOnIndicatorHazard, indicate(IndicatorsOn::All));
    answer(Keys::OnInteriorlights, toggle(interiorLightsOn));
    answer(Keys::ProcessOnGearShiftUp, [this] { GearShiftUp(); });
    answer(Keys::ProcessOnGearShiftDown, [this] { GearShiftDown(); });
    answer(Keys::ProcessOnNGear, [this](bool held) { NGear = held; });
    answer(Keys::ProcessOnTrailerDetach, [this] { ProcessDetachTrailer(); });
}

void Traxvel_CarControllerV3::Inputs() {
    const Traxvel_InputManager& devices = Traxvel_InputManager::Instance();
    if (TakesInput()) {
        if (!overrideInputs) inputs = devices.inputs;
        ShapePedals();
        ShapeSteering();
        ProcessSteeringAssistance();
        handbrakeSignal = inputs->handbrakeSignal;
        boostSignal = inputs->boostSignal;
        if (devices.deviceHShifterUsed) FollowShifter();
        if (!TxUseAutomaticClutch) clutchSignal = NGear ? 1.0f : inputs->clutchSignal;
    } else if (!externalController) {
        throttleSignal = brakeSignal = steerSignal = boostSignal = 0.0f;
        handbrakeSignal = 1.0f;
    }

    LimitSignals();
    if (devices.deviceSteeringUsed) {
        useSteeringLimiter = useCounterSteering = useSteeringSensitivity = false;
        turningType = SteeringType::Constant;
    }
    ChooseDirection(devices.deviceHShifterUsed);
}

void Traxvel_CarControllerV3::ShapePedals() {
    // With a fully automatic gearbox, the pedal that points the way the car is going drives it.
    const bool automatic = AutomaticGear && !txSemiAutomaticGear;
    // In reverse the brake pedal drives: brake 0.8 and throttle 0 give throttleSignal 0.8 and
    // brakeSignal 0. Direction 0 swaps them too.
    const bool swapped = automatic && direction != 1;
    throttleSignal = swapped ? inputs->brakeSignal : inputs->throttleSignal;
    brakeSignal = swapped ? inputs->throttleSignal : inputs->brakeSignal;
    if (automatic && txCutGas) brakeSignal = 0.0f;
}

void Traxvel_CarControllerV3::ShapeSteering() {
    // The counter-steering is that of the previous call, since ProcessSteeringAssistance runs
    // after this. The sum may pass 1 until LimitSignals clamps it.
    const float target = inputs->steerSignal + counterSteerSignal;
    if (!useSteeringSensitivity) {
        steerSignal = target;
        return;
    }
    // The less lock there is, the faster it is reached.
    const float lockShare = InverseLerp(0.0f, txOrgSteerAngle, steerAngle);
    // At factor 1, full lock gives 5 a second, so centre to end takes 0.2 s; a quarter of the lock
    // gives 8.75 a second.
    const float rate = steeringSensitivityFactor * Lerp(10.0f, 5.0f, lockShare);
    steerSignal = MoveTowards(steerSignal, target, rate * Time::Delta());
}

void Traxvel_CarControllerV3::ProcessSteeringAssistance() {
    if (useSteeringLimiter) {
        float slide = 0.0f;
        for (const auto& wheel : AllWheelColliders()) slide += wheel->wheelSlipAmountSideways;
        slide /= AllWheelColliders().size();

        // Once the slide leaves no room, the wheels are turned into it.
        const float room = std::max(1.0f - std::abs(slide), -1.0f);
        // A mean slide of 0.3 limits the steering to -0.7..0.7. A slide of 1.5 leaves room at -0.5
        // and sets the steering to 0.5, whatever the driver asks.
        steerSignal = room > 0.0f ? Clamp(steerSignal, -room, room) : Sign(slide) * -room;
    }
    if (useCounterSteering) counterSteerSignal = counterSteeringFactor * txDriftAngle;
}

// The lever takes effect at once, without ChangeGear and its delay. A negative gear is stored as
// 0.
void Traxvel_CarControllerV3::FollowShifter() {
    const int gear = inputs->gearInput;
    currentGear = std::max(gear, 0);
    direction = gear == Traxvel_InputManager::ReverseGear ? -1 : 1;
    NGear = gear == Traxvel_InputManager::NeutralGear;
}

void Traxvel_CarControllerV3::LimitSignals() {
    if (fuelSignal <= 0.0f) engineRunning = false;
    // This comes before the boost test, so a gear shift, a missing fuel signal or the rev limiter
    // stops the boost as well.
    if (fuelSignal <= 0.0f || changingGear || txCutGas) throttleSignal = 0.0f;
    if (!txUseNOS || TxNoS < 5.0f || throttleSignal < 0.75f) boostSignal = 0.0f;

    steerSignal = Clamp(steerSignal, -1.0f, 1.0f);
    throttleSignal = Clamp01(throttleSignal);
    brakeSignal = Clamp01(brakeSignal);
    handbrakeSignal = Clamp01(handbrakeSignal);
    boostSignal = Clamp01(boostSignal);
}

void Traxvel_CarControllerV3::ChooseDirection(bool shifterUsed) {
    const float forward = ForwardVelocity();
    const bool touchBrake =
        direction == 1 && TakesInput() && brakeSignal > 0.0f && inputs->touchBrakePressed;

    // Without AutoReverse, braking while rolling forward clears the flag, and a brake held down to
    // standstill keeps it cleared. It is set again once the brake is let go below 5 km/h, so that
    // the next full press engages reverse.
    if (AutoReverse || (!touchBrake && brakeSignal < 0.5f && speed < 5.0f)) {
        txCanGoReverseNow = true;
    } else if (brakeSignal > 0.0f && forward > 1.0f) {
        txCanGoReverseNow = false;
    }

    if (!AutomaticGear || txSemiAutomaticGear || changingGear || shifterUsed) return;
    if (direction == -1) {
        // With the driver's pedals swapped in reverse, throttleSignal is the brake pedal;
        // releasing it near standstill returns the car to first gear.
        if (throttleSignal < 0.1f && forward > -1.0f) ChangeGear(0);
    } else if ((touchBrake || brakeSignal > 0.9f) && forward < 1.0f && txCanGoReverseNow) {
        ChangeGear(-1);
    }
}

}  // namespace Tarmavion
