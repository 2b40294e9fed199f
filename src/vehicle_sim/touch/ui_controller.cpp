/*
 * Turns touches on a button, slider or pedal into an input of 0..1. In the plain modes the pointer
 * events only set `pressing`, and the late frame ramps the value or copies the slider. A position
 * pedal is set directly by its pointer events instead, and the late frame leaves it alone. Both
 * ways end in `SetInput`, which clamps the value and keeps the pedal's fill in step.
 */
#include "vehicle_sim/touch/ui_controller.h"

#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "vehicle_sim/core/settings.h"

namespace Tarmavion {

using namespace engine;

void Traxvel_UIController::OnCreate() {
    button = Owner().Get<ui::Button>();
    slider = Owner().Get<ui::Slider>();
}

void Traxvel_UIController::SetPositionPedal(bool enabled, ui::SpritePtr fillSprite) {
    if (enabled && fillSprite) pedalFillSprite = std::move(fillSprite);
    if (enabled && pedalFillSprite && !pedalFill) BuildFill();
    if (pedalFill) pedalFill->SetEnabled(enabled);
    // Only a real change of mode lets go of the pedal, so a repeated call with the same value does
    // not interrupt a finger.
    if (std::exchange(usePedalPosition, enabled) != enabled) ProcessReleaseInput();
}

void Traxvel_UIController::BuildFill() {
    const ui::Box& pedal = PedalRect();
    ui::Image& fill = ui::AddChild<ui::Image>(pedal.Owner(), "Pedal Fill");
    fill.GetBox().SetPivot(pedal.Pivot());
    fill.GetBox().Stretch();
    fill.sprite = pedalFillSprite;
    fill.color = Colors::White.WithAlpha(0.38f);
    fill.pointerTarget = false;
    fill.keepAspect = true;

    // It grows from the pedal's lower end, however the pedal is turned.
    const float rightRise = fill.Owner().Right().y, upRise = fill.Owner().Up().y;
    // The pedal's own axis that points most nearly up or down the screen carries the fill. Turned
    // a quarter to the left, its right points up (rise 1) and its up points sideways (rise 0), so
    // the fill is horizontal from the start; turned the other way the rise is -1 and it fills from
    // the end.
    const bool onItsSide = std::abs(rightRise) > std::abs(upRise);
    fill.fill = onItsSide ? ui::ImageFill::Horizontal : ui::ImageFill::Vertical;
    fill.fillFromEnd = (onItsSide ? rightRise : upRise) < 0.0f;
    fill.fillAmount = input;
    pedalFill = fill;
}

void Traxvel_UIController::ProcessReleaseInput() {
    pedalPointerId.reset();
    pressing = false;
    SetInput(0.0f);
    if (slider) slider->SetValue(0.0f);
}

void Traxvel_UIController::OnLateFrame() {
    // This also ends a hold, so a finger still down has to press again once the control is usable.
    if (!IsInteractable()) return ProcessReleaseInput();
    if (usePedalPosition) return;

    if (slider) {
        if (!pressing) slider->SetValue(0.0f);
        return SetInput(pressing ? slider->Value() : 0.0f);
    }
    const Traxvel_Settings& settings = Traxvel_Settings::Instance();
    const float rate = pressing ? settings.TxUIButtonSensitivity : -settings.TxUIButtonGravity;
    // The clamp in `SetInput` ends the ramp at 0 and 1. At a sensitivity of 5, a frame of 0.02 s
    // adds 0.1.
    SetInput(input + rate * Time::Delta());
}

void Traxvel_UIController::OnPointerDown(ui::PointerEvent& event) {
    if (usePedalPosition) {
        // The first finger owns the pedal until it lifts; others are ignored meanwhile.
        if (pedalPointerId || !event.IsPrimary() || !IsInteractable()) return;
        pedalPointerId = event.pointerId;
        // With the threshold on, small slides of the finger would not reach `OnDrag` at first.
        event.useDragThreshold = false;
        FollowPointer(event.position);
    }
    pressing = true;
}

void Traxvel_UIController::OnPointerUp(ui::PointerEvent& event) {
    if (!usePedalPosition) {
        pressing = false;
    } else if (IsHeldBy(event)) {
        ProcessReleaseInput();
    }
}

void Traxvel_UIController::OnDrag(ui::PointerEvent& event) {
    if (IsHeldBy(event)) FollowPointer(event.position);
}

bool Traxvel_UIController::IsInteractable() const {
    return (!button || button->IsInteractable()) && (!slider || slider->IsInteractable());
}

bool Traxvel_UIController::IsHeldBy(const ui::PointerEvent& event) const {
    // An empty id equals no pointer, so this is false while nobody holds the pedal, and drags do
    // nothing in the plain modes.
    return pedalPointerId == event.pointerId && event.IsPrimary();
}

ui::Box& Traxvel_UIController::PedalRect() const {
    return button && button->targetGraphic ? button->targetGraphic->GetBox() : GetBox();
}

void Traxvel_UIController::FollowPointer(Vec2 position) {
    const Rect pedal = PedalRect().ScreenRect();
    // On a pedal 200 high with its foot at 100, full input is reached at 240. A finger at 170 has
    // a rise of 0.5, squared to 0.25, which gives 0.2 + 0.8 * 0.25 = 0.4. Squaring makes the lower
    // part finer to control.
    const float rise = InverseLerp(pedal.y, pedal.y + pedal.height * FullPedalHeight, position.y);
    SetInput(Lerp(MinimumPedalInput, 1.0f, Square(rise)));
}

void Traxvel_UIController::SetInput(float value) {
    input = Clamp01(value);
    if (pedalFill) pedalFill->fillAmount = input;
}

}  // namespace Tarmavion
