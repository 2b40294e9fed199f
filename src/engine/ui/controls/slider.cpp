/*
 * Turns pointer positions into shares of a track and those into a value, which every change
 * rounds, clamps and shows through `SetValueSilently`.
 */
#include "engine/ui/controls/slider.h"

#include "engine/ui/controls/track.h"

namespace engine::ui {

void Slider::SetValue(float newValue) {
    const float before = value;
    SetValueSilently(newValue);
    // Compares what was stored, not what was asked for, so a drag past an end raises nothing once
    // the value rests there.
    if (value != before) changed.Raise(value);
}

void Slider::SetValueSilently(float newValue) {
    if (std::isnan(newValue)) return;
    value = Clamp(wholeNumbers ? RoundHalfEven(newValue) : newValue, min, max);
    Show();
}

void Slider::SetRange(float newMin, float newMax) {
    min = newMin;
    max = newMax;
    // Even a value that stays the same has to be shown again, since its share of the new range may
    // differ.
    SetValue(value);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    SetValue(value);
}

void Slider::OnEnable() {
    Control::OnEnable();
    Show();
}

float Slider::ShareAt(Vec2 screenPoint) const {
    const Box* track = handle ? handle->ParentBox() : fill ? fill->ParentBox() : nullptr;
    return ShareAlong(track ? *track : GetBox(), orientation, screenPoint);
}

void Slider::OnPointerDown(PointerEvent& event) {
    Control::OnPointerDown(event);
    event.useDragThreshold = false;
    if (handle && handle->ContainsScreenPoint(event.position)) {
        // Keeps the handle from jumping: gripped at 0.53 with the value at 0.5, the offset is
        // 0.03, and a drag to 0.73 gives 0.7.
        grabOffset = ShareAt(event.position) - Normalized();
    } else {
        grabOffset = 0.0f;
        OnDrag(event);
    }
}

void Slider::OnDrag(PointerEvent& event) {
    if (Accepts(event)) SetValue(Lerp(min, max, ShareAt(event.position) - grabOffset));
}

void Slider::Show() {
    if (fill) AnchorAlong(*fill, orientation, 0.0f, Normalized());
    if (handle) AnchorAlong(*handle, orientation, Normalized(), Normalized());
}

}  // namespace engine::ui
