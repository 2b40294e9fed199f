/*
 * Simulates the engine: starting and stopping, torque curve, revs, limiter, turbo, nitrous, fuel
 * and heat. Engine derives the revs from clutch, throttle and powered wheels, and the limiter,
 * turbo, fuel and heat methods work from that result. Stopping the engine or emptying the tank
 * acts through fuelSignal, which scales the target revs to zero. The rates are multiplied by the
 * step time, so these methods expect one call per step. Turbo and NOS also drive their own sounds.
 */
#include "vehicle_sim/car/car_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/engine_power.h"
#include "vehicle_sim/wheel/wheel.h"

using namespace engine;

namespace Tarmavion {
namespace {

constexpr float CrankSeconds = 1.0f;
constexpr float Overrev = 500.0f;  ///< rpm that a free engine can gain beyond its maximum

// Squares x to the 4th, multiplies by x and squares again, giving x to the 10th. The result stays
// small until x nears 1: 0.5 gives about 0.001 and 0.9 about 0.35.
float TenthPower(float value) {
    return Square(Square(Square(value)) * value);
}

}  // namespace

void Traxvel_CarControllerV3::ProcessStartEngine() {
    if (!engineRunning) Run(ProcessStartEngineDelayed());
}

void Traxvel_CarControllerV3::ProcessStartEngine(bool instantStart) {
    if (!instantStart) return ProcessStartEngine();
    fuelSignal = 1.0f;
    engineRunning = true;
}

// The engine counts as stopped while it cranks; engineRunning changes only after the wait.
Routine Traxvel_CarControllerV3::ProcessStartEngineDelayed() {
    PlayEngineStart();
    co_await Seconds(CrankSeconds);
    ProcessStartEngine(true);
}

void Traxvel_CarControllerV3::TerminateEngine() {
    fuelSignal = 0.0f;
    engineRunning = false;
}

// A peak of 400 gives keys of 200 at idle revs, 400 at the peak and about 267 at maximum. The
// figures are remembered afterwards so that VerifyTorqueCurve does not see them as changed.
void Traxvel_CarControllerV3::ProcessReCreateEngineTorqueCurve() {
    engineTorqueCurve = MakeCurve();
    engineTorqueCurve->AddKey(minEngineRPM, maxEngineTorque * 0.5f);
    engineTorqueCurve->AddKey(maxEngineTorqueAtRPM, maxEngineTorque);
    engineTorqueCurve->AddKey(maxEngineRPM, maxEngineTorque / 1.5f);
    RememberEngineFigures();
}

void Traxvel_CarControllerV3::RememberEngineFigures() {
    oldMotorTorque = maxEngineTorque;
    txOldMaxTorqueAtRPM = maxEngineTorqueAtRPM;
    oldMinMotorRPM = minEngineRPM;
    oldMaxMotorRPM = maxEngineRPM;
}

void Traxvel_CarControllerV3::VerifyTorqueCurve() {
    if ((autoGenerateEngineRPMCurve && maxEngineTorque != oldMotorTorque) ||
        maxEngineTorqueAtRPM != txOldMaxTorqueAtRPM || minEngineRPM != oldMinMotorRPM ||
        maxEngineRPM != oldMaxMotorRPM) {
        ProcessReCreateEngineTorqueCurve();
    }
}

float Traxvel_CarControllerV3::PowerToWeightHpPerTonne() const {
    const float mass = Rigid().Mass();
    // The curve is compared by identity, so a replaced curve refreshes the value but a key edited
    // in place does not.
    if (powerToWeight.curve != engineTorqueCurve || powerToWeight.minRpm != minEngineRPM ||
        powerToWeight.maxRpm != maxEngineRPM || powerToWeight.mass != mass) {
        powerToWeight = {engineTorqueCurve, minEngineRPM, maxEngineRPM, mass,
                         PowerToWeight(engineTorqueCurve.get(), minEngineRPM, maxEngineRPM, mass)};
    }
    return powerToWeight.value;
}

float Traxvel_CarControllerV3::PoweredWheelRpm() const {
    float sum = 0.0f;
    for (const Ref<Traxvel_WheelCollider>& wheel : AllWheelColliders()) {
        // Absolute speeds keep wheels that spin in opposite directions from cancelling out.
        if (wheel->canPower) sum += std::abs(wheel->WheelCollider().Rpm());
    }
    return sum / std::max(poweredWheels, 1);
}

/// With the throttle closed the engine's friction holds the wheels back through the gears, so the
/// car slows harder the lower the gear. It never pushes a car that rolls against its gear.
float Traxvel_CarControllerV3::EngineBrakingTorque() const {
    float spin = 0.0f;
    for (const Ref<Traxvel_WheelCollider>& wheel : AllWheelColliders()) {
        if (wheel->canPower) spin += wheel->WheelCollider().Rpm();
    }
    // Here the signed sum matters: a car in a forward gear that rolls backwards gets no engine
    // braking.
    if (spin * static_cast<float>(direction) <= 0.0f) return 0.0f;
    // Fades the braking out toward idle, so that it does not drag the engine below it. With idle
    // at 800 rpm, 1200 gives 0.5, and 1600 or more gives 1.
    const float aboveIdle = Clamp01((engineRPM - minEngineRPM) / std::max(minEngineRPM, 1.0f));
    const float revs = Clamp01(engineRPM / maxEngineRPM);
    return maxEngineTorque * engineBraking * (0.2f + 0.8f * revs) * aboveIdle;
}

void Traxvel_CarControllerV3::Engine() {
    // With the clutch open the throttle sets the engine's speed; with it closed the wheels do.
    const float free =
        (maxEngineRPM + Overrev - minEngineRPM) * Clamp01(clutchSignal * throttleSignal);
    const float dragged =
        (1.0f - clutchSignal) * finalRatio * PoweredWheelRpm() * CurrentGear().txMaxRatio;
    // With the clutch closed, idle at 800, wheels at 500 rpm, a final ratio of 4 and a gear ratio
    // of 2, the target is 800 + 4000 = 4800. With the clutch open and full throttle it is the
    // maximum plus Overrev.
    const float target = fuelSignal * (minEngineRPM + free + dragged);

    const float revs = Clamp01(engineRPM / maxEngineRPM);
    const float smoothTime = engineInertia * (1.0f + clutchSignal / 5.0f) *
                             Lerp(1.0f, Clamp(clutchSignal, 0.75f, 1.0f), revs) * 0.75f;
    const float step = Time::Step();
    // SmoothDamp gets a velocity of zero each step, so the revs carry no momentum from one step to
    // the next.
    float fromRest = 0.0f;
    engineRPMRaw = Clamp(SmoothDamp(engineRPMRaw, target, fromRest, smoothTime, step), 0.0f,
                         maxEngineRPM + Overrev);
    // A second easing smooths the raw value. At a 0.02 s step it closes half the gap with the
    // clutch closed and an eighth with it fully open.
    engineRPM =
        Lerp(engineRPM, engineRPMRaw, step * Clamp(1.0f - clutchSignal, 0.25f, 1.0f) * 25.0f);
}

void Traxvel_CarControllerV3::ProcessRevLimiter() {
    // Two thresholds keep the limiter from flickering: with a maximum of 7000 it cuts at 7000 and
    // releases below 6825. In between, the last state holds.
    if (!useRevLimiter || engineRPM < maxEngineRPM * 0.975f) {
        txCutGas = false;
    } else if (engineRPM >= maxEngineRPM) {
        txCutGas = true;
    }
}

void Traxvel_CarControllerV3::Turbo() {
    // Either full throttle or maximum revs alone is enough for full boost. A throttle of 0.9 at
    // 0.8 of the revs gives about 0.35 + 0.11 = 0.46 of it.
    const float demand = TenthPower(throttleSignal) + TenthPower(engineRPM / maxEngineRPM);
    txTurboBoost = Lerp(txTurboBoost, Clamp01(demand) * MaxTurboBoost, Time::Step() * 10.0f);
    if (!useExternalTurboAudio) ProcessTurboSound();
}

void Traxvel_CarControllerV3::NOS() {
    constexpr float rechargePause = 3.0f;  // seconds

    EnsureNitrousAudio();
    const float step = Time::Step();
    // The pedals pass the boost down to 5 units, so it must drain there too, or a charge that
    // lands on exactly 5 would push for ever.
    if (boostSignal >= 0.8f && throttleSignal >= 0.8f && TxNoS >= 5.0f) {
        // Restarting the pause on each boosted step delays recharging until three seconds after
        // the last one.
        NoSRegenerateDuration = 0.0f;
        TxNoS -= NoSDrain * step;
        if (!NOSClipQ->IsPlaying()) NOSClipQ->Play();
        return;
    }

    // Recharging runs at two thirds of the drain rate: a drain of 15 per second comes back at 10.
    if (TxNoS < 100.0f && NoSRegenerateDuration >= rechargePause) TxNoS += NoSDrain / 1.5f * step;
    NoSRegenerateDuration += step;
    // The loop still playing marks the step in which a burst ends, so the blow-off sounds once per
    // burst.
    if (NOSClipQ->IsPlaying()) {
        NOSClipQ->Stop();
        PlayBlowOff();
    }
}

void Traxvel_CarControllerV3::Fuel() {
    // At 5000 rpm and a consumption rate of 1, the tank loses 0.5 units per second.
    const float burnt = engineRPM / 10000.0f * fuelConsumptionRate * Time::Step();
    fuelTank = Clamp(fuelTank - burnt, 0.0f, fuelTankCapacity);
    if (fuelTank <= 0.0f) fuelSignal = 0.0f;
}

void Traxvel_CarControllerV3::ProcessEngineHeat() {
    const float step = Time::Step();
    engineHeat += engineRPM / 10000.0f * engineHeatRate * step;
    // Full cooling starts only above the threshold, while a tenth of it applies at any heat. At
    // 5000 rpm with both rates at 1, the heat rises by 0.4 per second below the threshold and
    // falls by 0.6 above it, so it hovers there.
    if (engineHeat > engineCoolingWaterThreshold) engineHeat -= engineCoolRate * step;
    engineHeat = Clamp(engineHeat - engineCoolRate / 10.0f * step, 15.0f, 120.0f);
}

}  // namespace Tarmavion
