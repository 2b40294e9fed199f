#pragma once

#include "engine/ui/controls/control.h"

namespace engine::ui {

/// A number picked by dragging a handle along a track, lowest at the left or the bottom.
class Slider final : public Control, public DragHandler {
public:
    Orientation orientation = Orientation::Horizontal;
    Ref<Box> fill;    ///< spans its parent up to the value
    Ref<Box> handle;  ///< anchored in its parent at the value
    Signal<float> changed;

    float Value() const { return value; }
    void SetValue(float newValue);
    void SetValueSilently(float newValue);
    /// The value as a share of the range.
    float Normalized() const { return InverseLerp(min, max, value); }

    float Min() const { return min; }
    float Max() const { return max; }
    bool WholeNumbers() const { return wholeNumbers; }
    /// These notify when they force the value to change.
    void SetRange(float newMin, float newMax);
    void SetMin(float newMin) { SetRange(newMin, max); }
    void SetMax(float newMax) { SetRange(min, newMax); }
    void SetWholeNumbers(bool whole);

private:
    void OnEnable() override;
    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    float ShareAt(Vec2 screenPoint) const;
    void Show();

    float value = 0.0f;
    float min = 0.0f;
    float max = 1.0f;
    bool wholeNumbers = false;
    float grabOffset = 0.0f;  ///< from the handle's middle to the pointer, as a share of the track
};

}  // namespace engine::ui
