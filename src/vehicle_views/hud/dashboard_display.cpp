/*
 * Shows the readings of `Traxvel_DashboardInputs` as text and lamp colours, and switches the
 * panels by display type. The late update does the writing, after picking up the active player
 * vehicle if assignment is automatic. `shown` remembers the last values, so text is set again only
 * after a change, while lamp colours are set on each pass.
 */
#include "vehicle_views/hud/dashboard_display.h"

#include <fmt/format.h>

#include "engine/ui/controls/drop_down.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/hud/dashboard_inputs.h"

using namespace engine;

namespace Tarmavion {
namespace {

// Negative markers cannot be mistaken for forward gears, which are shown from 1 up.
constexpr int NeutralShown = -2, ReverseShown = -1;

// Stores the value and tells whether it differs from the last one. An empty optional differs from
// any value, so the first call after a reset returns true.
template <class T>
bool Changes(std::optional<T>& shown, T value) {
    return std::exchange(shown, value) != value;
}

void Light(const Ref<ui::Image>& lamp, bool lit, Color on, Color off) {
    if (lamp) lamp->color = lit ? on : off;
}

}  // namespace

void Traxvel_UIDashboardDisplay::OnCreate() {
    inputs = Owner().GetOrAdd<Traxvel_DashboardInputs>();
}

void Traxvel_UIDashboardDisplay::OnFrame() {
    if (mobileControllersDropdown)
        mobileControllersDropdown->interactable =
            Traxvel_Settings::Instance().txMobileControllerEnabled;
    // `prevAppliedDisplayType` starts empty, so the initial type is applied on the first frame as
    // well.
    if (!Changes(prevAppliedDisplayType, displayType)) return;
    if (controllerButtons) controllerButtons->SetActive(displayType == DisplayType::Full);
    if (gauges) gauges->SetActive(displayType == DisplayType::Full);
    if (customizationMenu) customizationMenu->SetActive(displayType == DisplayType::Customization);
}

void Traxvel_UIDashboardDisplay::OnLateFrame() {
    if (!inputs->Enabled()) return;
    const Ref<Traxvel_CarControllerV3>& active =
        Traxvel_SceneManager::Instance().activePlayerVehicle;
    if (autoAssignVehicle && active && active != vehicle) {
        vehicle = active;
        // Forgetting what was shown makes the next pass write the labels anew for the new car.
        shown = {};
    }
    if (!vehicle) return;
    WriteNumbers();
    WriteRecordMode();
    LightLamps();
}

void Traxvel_UIDashboardDisplay::WriteNumbers() {
    const int rpm = RoundToInt(inputs->RPM);
    if (Changes(shown.rpm, rpm) && RPMLabel) RPMLabel->SetText(fmt::format_int(rpm).c_str());

    const int speed = RoundToInt(inputs->ShownSpeed());
    const Traxvel_Settings::Units units = Traxvel_Settings::Instance().units;
    // Both calls are made before the test below, because `||` would skip the second when the speed
    // had changed and leave the stored units out of date.
    const bool newSpeed = Changes(shown.speed, speed), newUnits = Changes(shown.units, units);
    if ((newSpeed || newUnits) && KMHLabel) {
        fmt::memory_buffer text;
        fmt::format_to(std::back_inserter(text), "{}\n<size=26%>{}</size>", speed,
                       units == Traxvel_Settings::Units::MPH ? "MPH" : "KMH");
        KMHLabel->SetText({text.data(), text.size()});
    }

    const bool neutral = inputs->NGear || inputs->changingGear || inputs->direction == 0;
    // Forward gears count from 0 in the car and from 1 on the label: `Gear` 2 with direction 1
    // shows "3". Neutral is tested first, so a shift in progress shows "N" in either direction.
    const int gear = neutral                  ? NeutralShown
                     : inputs->direction == 1 ? inputs->Gear + 1
                                              : ReverseShown;
    if (Changes(shown.gear, gear) && GearLabel)
        GearLabel->SetText(neutral ? "N" : gear == ReverseShown ? "R" : std::to_string(gear));
}

void Traxvel_UIDashboardDisplay::WriteRecordMode() {
    using enum Traxvel_SceneManager::RecordMode;
    const auto mode = Traxvel_SceneManager::Instance().recordMode;
    // The label is tested before `Changes`, so a mode is not marked as shown while there is no
    // label to show it.
    if (!recordingLabel || !Changes(shown.recordMode, mode)) return;
    recordingLabel->Owner().SetActive(mode != Neutral);
    recordingLabel->SetText(mode == Record ? "Recording" : mode == Play ? "Playing" : "");
    recordingLabel->color = mode == Record ? Colors::Red : Colors::Green;
}

void Traxvel_UIDashboardDisplay::LightLamps() const {
    Light(ABS, inputs->ABS, color_On, color_Off);
    Light(ESP, inputs->ESP, color_On, color_Off);
    Light(Park, inputs->Park, Colors::Red, color_Off);
    Light(Headlights, inputs->Headlights, Colors::Green, color_Off);
    Light(heatIndicator, vehicle->engineHeat >= 100.0f, Colors::Red, WarningOffTint);
    Light(fuelIndicator, vehicle->fuelTank < 10.0f, Colors::Red, WarningOffTint);
    // The lamp lights within 500 rpm of the maximum: from 6500 for an engine that reaches 7000.
    Light(rpmIndicator, vehicle->engineRPM >= vehicle->maxEngineRPM - 500.0f, Colors::Red,
          WarningOffTint);

    // Indicator lamps are handled as a pair; with one of them unset, neither is coloured.
    if (!leftIndicator || !rightIndicator) return;
    using enum CarState::IndicatorsOn;
    const CarState::IndicatorsOn on = inputs->indicators;
    Light(leftIndicator, on == Left || on == All, IndicatorOnTint, IndicatorOffTint);
    Light(rightIndicator, on == Right || on == All, IndicatorOnTint, IndicatorOffTint);
}

}  // namespace Tarmavion
