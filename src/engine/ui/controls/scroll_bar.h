#pragma once

#include "engine/ui/controls/control.h"

namespace engine::ui {

/// A handle that slides in its parent: the bar of a scroll view, or a lever.
class ScrollBar final : public Control, public DragHandler {
public:
    Orientation orientation = Orientation::Vertical;
    bool reversed = false;  ///< 0 is at the right or the top
    int steps = 0;          ///< above 1, the value snaps to this many places
    Ref<Box> handle;
    Signal<float> changed;

    /// In 0..1.
    float Value() const { return value; }
    void SetValue(float newValue);
    void SetValueSilently(float newValue);
    /// The share of the track that the handle covers.
    float HandleSize() const { return handleSize; }
    void SetHandleSize(float share);

private:
    void OnEnable() override;
    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    float TrackShareAt(Vec2 screenPoint) const;
    float HandleStart() const;
    void Show();

    float value = 0.0f;
    float handleSize = 0.2f;
    float grabbedAt = 0.0f;  ///< from the handle's start, as a share of the track
};

}  // namespace engine::ui
