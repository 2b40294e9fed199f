/*
 * Copies the active car's state into public fields for the dashboard and turns the needles to
 * match. Reading comes before moving, since the rev and speed needles use the copied values.
 * Without a car under the player's control, both steps are skipped and the last reading stays.
 */
#include "vehicle_views/hud/dashboard_inputs.h"

#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/settings.h"

using namespace engine;

namespace Tarmavion {
namespace {

constexpr float SmallDialSweep = 270.0f;  // degrees
constexpr float HottestShown = 110.0f;    // °C

// Keeps the needle's own x and y angles; the minus sign turns a positive reading clockwise.
void Turn(const Ref<Object>& needle, float degrees) {
    if (!needle) return;
    const Vec3 angles = needle->LocalEulerAngles();
    needle->SetLocalRotation(Euler(angles.x, angles.y, -degrees));
}

void ShowGauge(const Ref<Object>& gauge, bool fitted, const Ref<Object>& needle, float value,
               float full) {
    if (gauge) gauge->SetActive(fitted);
    // A full value of 0, such as a tank without capacity, leaves the needle alone instead of
    // dividing by zero. A heat of 55 out of 110 turns it 135 degrees.
    if (full > 0.0f) Turn(needle, value / full * SmallDialSweep);
}

}  // namespace

float Traxvel_DashboardInputs::ShownSpeed() const {
    return Traxvel_Settings::Instance().units == Traxvel_Settings::Units::MPH ? KMH * 0.62f : KMH;
}

void Traxvel_DashboardInputs::OnFrame() {
    if (autoAssignVehicle) vehicle = TarmavionVehicleRuntime::ActiveVehicle();
    if (!vehicle || !vehicle->canControl || vehicle->externalController) return;
    Read(*vehicle);
    MoveGauges(*vehicle);
}

void Traxvel_DashboardInputs::Read(const Traxvel_CarControllerV3& car) {
    RPM = car.engineRPM;
    KMH = car.speed;
    direction = car.direction;
    Gear = car.currentGear;
    changingGear = car.changingGear;
    NGear = car.NGear;
    ABS = car.TxABSAct;
    ESP = car.TxESPAct;
    Park = car.handbrakeSignal > 0.1f;
    Headlights = car.lowBeamHeadLightsOn || car.highBeamHeadLightsOn;
    indicators = car.indicatorsOn;
}

void Traxvel_DashboardInputs::MoveGauges(const Traxvel_CarControllerV3& car) const {
    // One degree stands for 50 rpm: 4000 rpm gives 80 degrees, and the needle stops at 180 from
    // 9000 rpm.
    Turn(RPMNeedle, Clamp(RPM / 50.0f, 0.0f, 180.0f));
    // One degree per unit shown, so 100 km/h turns it 100 degrees, or 62 in MPH.
    Turn(KMHNeedle, ShownSpeed());
    ShowGauge(turboGauge, car.txUseTurbo, turboNeedle, car.txTurboBoost, CarState::MaxTurboBoost);
    ShowGauge(NOSGauge, car.txUseNOS, NoSNeedle, car.TxNoS, 100.0f);
    ShowGauge(heatGauge, car.useEngineHeat, heatNeedle, car.engineHeat, HottestShown);
    ShowGauge(fuelGauge, car.useFuelConsumption, fuelNeedle, car.fuelTank, car.fuelTankCapacity);
}

}  // namespace Tarmavion
