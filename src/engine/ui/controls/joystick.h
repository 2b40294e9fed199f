#pragma once

#include <optional>

#include "engine/ui/pointer/pointer_event.h"

namespace engine::ui {

/// An on-screen stick: one finger moves the knob within the circle that fits its box.
class Joystick final : public Element, public PressHandler, public DragHandler {
public:
    Ref<Box> knob;
    float reach = 0.7f;     ///< of the box's radius: how far the knob goes
    float deadZone = 0.0f;  ///< of the reach
    Signal<Vec2> changed;

    /// At most 1 long, and zero when let go.
    Vec2 Value() const { return value; }
    bool IsHeld() const { return holder.has_value(); }
    void Release();

private:
    void OnDisable() override { Release(); }
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    float Radius() const;
    void MoveTo(Vec2 deflection);

    Vec2 value{0.0f};
    std::optional<int> holder;
};

}  // namespace engine::ui
