/*
 * Links two sliders to the air suspension of the car being driven. Enabling sets up the sliders,
 * subscribes their handlers and starts a routine that binds the car one frame later. From then on
 * each slider change updates its label and goes to the bound PneumaticSystem. Disabling stops the
 * routine, drops the subscriptions and releases held controls, so the next enabling starts from
 * nothing.
 */
#include "tuning/suspension/air_suspension_panel_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/text_format.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text/label.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "tuning/suspension/pneumatic_system.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;

namespace {

// Takes a height from 0 to 1 and clamps anything outside. 0.125 becomes 12.5 and shows 12%, while
// 0.375 becomes 37.5 and shows 38%.
void ShowPercent(const Ref<ui::Label>& label, float value) {
    // Halves go to the even neighbour, as on every tuning screen.
    const double percent = RoundHalfEven(double(std::clamp(value, 0.0f, 1.0f) * 100.0f));
    if (label) label->SetText(FormatComposite("{0:0}%", percent));
}

void SetInteractable(const Ref<ui::Slider>& slider, bool on) {
    if (slider) slider->interactable = on;
}

}  // namespace

void AirSuspensionPanelController::OnEnable() {
    for (const Ref<ui::Slider>& slider : {frontSlider, rearSlider}) {
        if (!slider) continue;
        // The range is set before the handlers subscribe, so a value change it causes does not
        // arrive as an edit.
        slider->SetWholeNumbers(false);
        slider->SetRange(0.0f, 1.0f);
    }
    if (frontSlider) ShowPercent(frontValueText, frontSlider->Value());
    if (rearSlider) ShowPercent(rearValueText, rearSlider->Value());
    // Emptied before subscribing, so that no slider ends up with two handlers.
    sliders.Clear();
    if (frontSlider)
        sliders += frontSlider->changed.Subscribe([this](float value) { OnFront(value); });
    if (rearSlider)
        sliders += rearSlider->changed.Subscribe([this](float value) { OnRear(value); });
    bindRoutine = Run(BindNextFrame());
}

void AirSuspensionPanelController::OnDisable() {
    // The panel may close within the frame the routine waits for; stopping it keeps Bind from
    // running on a disabled panel.
    bindRoutine.Stop();
    sliders.Clear();
    // An arrow held while the panel closes is never let go of: the axle stops where it is.
    if (PneumaticSystem* system = currentPneumaticSystem.Get()) {
        system->SetFrontLift(false);
        system->SetFrontLower(false);
        system->SetRearLift(false);
        system->SetRearLower(false);
    }
    currentPneumaticSystem = {};
}

Routine AirSuspensionPanelController::BindNextFrame() {
    // The car may be spawned in the same frame as the screen wakes.
    co_await NextFrame();
    Bind();
}

void AirSuspensionPanelController::Bind() {
    const Traxvel_CarControllerV3* car = TarmavionVehicleRuntime::ActiveVehicle();
    PneumaticSystem* system = car ? car->Owner().Get<PneumaticSystem>() : nullptr;
    currentPneumaticSystem = system ? Ref(*system) : Ref<PneumaticSystem>();
    if (!system) {
        LogWarning("PneumaticSystem is not assigned on the active vehicle.");
        // Without a system the sliders are locked, since their handlers would change only the
        // labels.
        SetInteractable(frontSlider, false);
        SetInteractable(rearSlider, false);
        return;
    }
    SetInteractable(frontSlider, true);
    SetInteractable(rearSlider, true);
    if (frontSlider) {
        // Set silently: a normal change would reach OnFront, which writes the height back, ends a
        // held lift and plays the sound. The label is therefore written here by hand.
        frontSlider->SetValueSilently(system->FrontHeightNormalized());
        ShowPercent(frontValueText, frontSlider->Value());
    }
    if (rearSlider) {
        rearSlider->SetValueSilently(system->RearHeightNormalized());
        ShowPercent(rearValueText, rearSlider->Value());
    }
}

void AirSuspensionPanelController::OnFront(float value) {
    ShowPercent(frontValueText, value);
    if (currentPneumaticSystem) currentPneumaticSystem->SetFrontHeightNormalized(value);
}

void AirSuspensionPanelController::OnRear(float value) {
    ShowPercent(rearValueText, value);
    if (currentPneumaticSystem) currentPneumaticSystem->SetRearHeightNormalized(value);
}

void AirSuspensionPanelController::TogglePanel() {
    if (pneumaticPanel) SetPanelVisible(!pneumaticPanel->ActiveSelf());
}

void AirSuspensionPanelController::SetPanelVisible(bool visible) {
    if (pneumaticPanel) pneumaticPanel->SetActive(visible);
}

}  // namespace Tarmavion
