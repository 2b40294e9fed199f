/*
 * Turns one finger's events into calls on the bound input. A press claims the control, drags count
 * just for that finger, and lifting it resets a stick or swipe area. A sprint switch instead waits
 * for the click that follows the release, and toggles on that.
 */
#include "vehicle_views/on_foot/touch_control.h"

#include "engine/scene/time.h"
#include "vehicle_views/on_foot/character_input.h"

namespace Tarmavion {

using namespace engine;

void VehicleAccessTouchControl::Bind(OnFootCharacterInput* target) {
    // The old input must be let go first, or it would keep its last push or sprint.
    Reset();
    input = target;
}

void VehicleAccessTouchControl::OnPointerDown(ui::PointerEvent& event) {
    if (pointerId) return;
    pointerId = event.pointerId;
    clickPointerId.reset();
    if (controlType == ControlType::Move) event.useDragThreshold = false;
    // Set before the drag below, so that a swipe starts with a change of zero.
    previousPosition = ui::Box::Of(Owner()).ScreenToLocal(event.position);
    OnDrag(event);
}

void VehicleAccessTouchControl::OnDrag(ui::PointerEvent& event) {
    if (pointerId != event.pointerId || !input) return;
    const ui::Box& area = ui::Box::Of(Owner());
    const Vec2 point = area.ScreenToLocal(event.position);
    if (controlType == ControlType::Look) {
        const Vec2 swipe = point - std::exchange(previousPosition, point);
        input->LookDeltaInput(Vec2(swipe.x, -swipe.y) * swipeSensitivity);
    } else if (controlType == ControlType::Move) {
        // An area of 200 by 300 gives a radius of 70, so a finger 35 from the centre is half a
        // push. The minimum of 1 prevents a division by zero.
        const float movementRadius = std::max(1.0f, 0.35f * std::min(area.Width(), area.Height()));
        const Vec2 push = ClampLength((point - area.LocalRect().Center()) / movementRadius, 1.0f);
        if (handle) handle->SetAnchoredPosition(push * movementRadius);
        input->MoveInput(push);
    }
}

void VehicleAccessTouchControl::OnPointerUp(ui::PointerEvent& event) {
    if (pointerId != event.pointerId) return;
    if (controlType != ControlType::Sprint) return Reset();
    // Ownership passes to the click, so a new finger can press meanwhile; `OnPointerDown` then
    // cancels the pending click.
    clickPointerId = std::exchange(pointerId, std::nullopt);
}

void VehicleAccessTouchControl::OnPointerClick(ui::PointerEvent& event) {
    if (clickPointerId != event.pointerId) return;
    clickPointerId.reset();
    if (input && input->ActiveAndEnabled() && event.IsPrimary() && Time::Scale() > 0.0f) {
        SetSprint(!sprintToggled);
    }
}

void VehicleAccessTouchControl::SetSprint(bool on) {
    sprintToggled = on;
    if (input) input->SprintInput(on);
    if (sprintIndicator) sprintIndicator->SetActive(on);
}

void VehicleAccessTouchControl::Reset() {
    pointerId = clickPointerId = std::nullopt;
    if (controlType == ControlType::Sprint) return SetSprint(false);
    if (handle) handle->SetAnchoredPosition({});
    if (input) controlType == ControlType::Look ? input->LookInput({}) : input->MoveInput({});
}

}  // namespace Tarmavion
