/*
 * Maps a value in 0..1 to a handle's place along its track and back. The handle covers
 * `handleSize` of the track, so its start travels only over the remaining share.
 */
#include "engine/ui/controls/scroll_bar.h"

#include "engine/ui/controls/track.h"

namespace engine::ui {

void ScrollBar::SetValue(float newValue) {
    const float before = value;
    SetValueSilently(newValue);
    if (value != before) changed.Raise(value);
}

void ScrollBar::SetValueSilently(float newValue) {
    // A NaN would differ even from itself, and `SetValue` would report a change at every call.
    if (std::isnan(newValue)) return;
    value = Clamp01(newValue);
    // Five steps lie 0.25 apart, so 0.3 snaps to 0.25.
    if (steps > 1) value = RoundHalfEven(value * (steps - 1)) / (steps - 1);
    Show();
}

void ScrollBar::SetHandleSize(float share) {
    handleSize = Clamp01(share);
    Show();
}

void ScrollBar::OnEnable() {
    Control::OnEnable();
    Show();
}

float ScrollBar::TrackShareAt(Vec2 screenPoint) const {
    const Box* track = handle ? handle->ParentBox() : nullptr;
    return ShareAlong(track ? *track : GetBox(), orientation, screenPoint);
}

float ScrollBar::HandleStart() const {
    return (reversed ? 1.0f - value : value) * (1.0f - handleSize);
}

void ScrollBar::OnPointerDown(PointerEvent& event) {
    Control::OnPointerDown(event);
    event.useDragThreshold = false;
    grabbedAt = TrackShareAt(event.position) - HandleStart();
    // A press on the handle keeps its grip without moving it; one elsewhere centres the handle on
    // the pointer.
    if (grabbedAt >= 0.0f && grabbedAt <= handleSize) return;
    grabbedAt = handleSize * 0.5f;
    OnDrag(event);
}

void ScrollBar::OnDrag(PointerEvent& event) {
    // A handle that fills the track has nowhere to go, and the next line would divide by zero.
    if (!Accepts(event) || handleSize >= 1.0f) return;
    // With a handle of 0.2 gripped at 0.1, a pointer at 0.7 gives 0.6 / 0.8 = 0.75.
    const float along = (TrackShareAt(event.position) - grabbedAt) / (1.0f - handleSize);
    SetValue(reversed ? 1.0f - along : along);
}

void ScrollBar::Show() {
    if (handle) AnchorAlong(*handle, orientation, HandleStart(), HandleStart() + handleSize);
}

}  // namespace engine::ui
