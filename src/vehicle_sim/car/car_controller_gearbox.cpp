/*
 * Builds the table of forward gears and moves the car through it, on request or by rpm and speed.
 * Shifts made here go through ChangeGear, which runs EngageAfterDelay: the new gear and direction
 * take effect after its delay, and changingGear marks the time between. A request for gear -1
 * means reverse, which is kept as currentGear 0 with direction -1.
 */
#include "vehicle_sim/car/car_controller.h"

#include "engine/core/log.h"
#include "engine/scene/time.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_sim/input/input_manager.h"

using namespace engine;

namespace Tarmavion {
namespace {

constexpr int MostGears = 8;

/// A row for each number of gears, first gear first.
constexpr float Ratios[MostGears][MostGears] = {
    {1.0f},
    {2.0f, 1.0f},
    {2.0f, 1.5f, 1.0f},
    {2.86f, 1.62f, 1.0f, 0.72f},
    {4.23f, 2.52f, 1.66f, 1.22f, 1.0f},
    {4.35f, 2.5f, 1.66f, 1.23f, 1.0f, 0.85f},
    {4.5f, 2.5f, 1.66f, 1.23f, 1.0f, 0.9f, 0.8f},
    {4.6f, 2.5f, 1.86f, 1.43f, 1.23f, 1.05f, 0.9f, 0.72f},
};

}  // namespace

// Raises totalGears to at least 1 and spreads maxspeed evenly. With six gears, 240 km/h and a
// threshold of 0.75, third gear gets ratio 1.66, a top speed of 120 and an upshift speed of 90.
// Counts above eight have no row in Ratios and get ratio 0.
void Traxvel_CarControllerV3::PrimeGears() {
    const int count = totalGears = std::max(totalGears, 1);
    gears.resize(count);
    for (int i = 0; i < count; ++i) {
        const float share = static_cast<float>(i + 1) / count;
        gears[i].AssignGear(count <= MostGears ? Ratios[count - 1][i] : 0.0f,
                            ToInt(maxspeed / count * (i + 1)),
                            ToInt(share * maxspeed * Clamp01(gearShiftingThreshold)));
    }
    currentGear = std::min(currentGear, count - 1);
}

void Traxvel_CarControllerV3::VerifyGears() {
    if (gears.empty()) {
        LogInfo("Gear can not be 0! Recreating gears...");
        PrimeGears();
    }
    currentGear = Clamp(currentGear, 0, std::ssize(gears) - 1);
}

CarSetup::Gear Traxvel_CarControllerV3::CurrentGear() const {
    return gears.empty() ? Gear{} : gears[Clamp(currentGear, 0, std::ssize(gears) - 1)];
}

void Traxvel_CarControllerV3::GearShiftUp() {
    // From reverse the next gear is first, not second, though currentGear is 0 in both.
    const int next = direction == -1 ? 0 : currentGear + 1;
    if (!changingGear && next < std::ssize(gears)) ChangeGear(next);
}

void Traxvel_CarControllerV3::GearShiftDown() {
    if (currentGear >= 0) ChangeGear(currentGear - 1);
}

void Traxvel_CarControllerV3::ProcessGearShiftTo(int gear) {
    if (gear >= -1 && gear < std::ssize(gears) && gear != currentGear) ChangeGear(gear);
}

void Traxvel_CarControllerV3::ChangeGear(int gear) {
    Run(EngageAfterDelay(gear));
}

Routine Traxvel_CarControllerV3::EngageAfterDelay(int gear) {
    changingGear = true;
    if (Traxvel_Settings::Instance().txUseTelemetry) LogInfo("Shifted to: {}", gear);
    PlayGearShift();
    co_await Seconds(gearShiftingDelay);

    // The table may have been rebuilt with fewer gears meanwhile.
    currentGear = std::max(std::min<int>(gear, std::ssize(gears) - 1), 0);
    // First gear and reverse share currentGear 0, so direction tells them apart; a held neutral
    // overrides both.
    direction = NGear ? 0 : gear == -1 ? -1 : 1;
    changingGear = false;
}

void Traxvel_CarControllerV3::ProcessAutomaticClutch() {
    float target;
    if (currentGear != 0) {
        target = changingGear ? 1.0f : 0.0f;
    } else if (launched >= 0.25f) {
        // Pulling away: it bites harder with more throttle and as the wheels gather speed.
        const float rolling =
            InverseLerp(0.0f, gears.front().targetRateForNextGear, PoweredWheelRpm());
        // With clutchInertia 0.25 and rolling 0.5, full throttle aims at 0.125 and no throttle at
        // 1.
        target = Lerp(1.0f, clutchInertia * (1.0f - rolling), std::abs(throttleSignal));
    } else {
        // At 4 km/h this is 0.25; near standstill it far exceeds 1, and the clamp below stops the
        // signal at 1.
        target = 1.0f / std::max(speed, 0.001f);
    }

    const bool heldOpen = txCutGas || handbrakeSignal >= 0.1f || NGear;
    clutchSignal = heldOpen ? 1.0f : Clamp01(Lerp(clutchSignal, target, Time::Step() * 20.0f));
}

void Traxvel_CarControllerV3::ProcessAutomaticGearbox() {
    if (changingGear || Traxvel_InputManager::Instance().deviceHShifterUsed) return;
    // Neighbouring gears share one speed limit: at 90 km/h in the example of PrimeGears, third
    // shifts up and below it fourth drops back. The gap between the two rpm limits helps to keep
    // them from shifting to and fro.
    if (currentGear + 1 < std::ssize(gears) && direction == 1 && engineRPM >= gearShiftUpRPM &&
        speed >= gears[currentGear].targetRateForNextGear) {
        ChangeGear(currentGear + 1);
    } else if (currentGear > 0 && direction != -1 && engineRPM <= gearShiftDownRPM &&
               speed < gears[currentGear - 1].targetRateForNextGear) {
        ChangeGear(currentGear - 1);
    }
}

}  // namespace Tarmavion
