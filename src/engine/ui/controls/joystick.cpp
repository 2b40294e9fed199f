/*
 * Turns one pointer's offset from the box's centre into a knob position and a value. The first
 * primary pointer to press holds the stick until it lifts or the stick is released, and others are
 * ignored meanwhile.
 */
#include "engine/ui/controls/joystick.h"

namespace engine::ui {

void Joystick::Release() {
    holder.reset();
    MoveTo(Vec2(0.0f));
}

void Joystick::OnPointerDown(PointerEvent& event) {
    if (holder || !event.IsPrimary()) return;
    holder = event.pointerId;
    event.useDragThreshold = false;
    OnDrag(event);
}

void Joystick::OnPointerUp(PointerEvent& event) {
    if (holder == event.pointerId) Release();
}

void Joystick::OnDrag(PointerEvent& event) {
    if (holder != event.pointerId) return;
    const Vec2 offset = GetBox().ScreenToLocal(event.position) - GetBox().LocalRect().Center();
    MoveTo(ClampLength(offset / Radius(), 1.0f));
}

float Joystick::Radius() const {
    // At least 1, since `OnDrag` divides by it.
    return std::max(1.0f, reach * 0.5f * std::min(GetBox().Width(), GetBox().Height()));
}

void Joystick::MoveTo(Vec2 deflection) {
    if (knob) knob->SetAnchoredPosition(deflection * Radius());
    // The knob shows the raw deflection, while the value is rescaled to start from zero at the
    // dead zone's edge: with a dead zone of 0.2, a deflection of 0.5 gives 0.375.
    const Vec2 newValue = Normalized(deflection) * InverseLerp(deadZone, 1.0f, Length(deflection));
    if (std::exchange(value, newValue) != newValue) changed.Raise(value);
}

}  // namespace engine::ui
