#pragma once

#include "engine/ui/box.h"
#include "engine/ui/pointer/pointer_event.h"

namespace Tarmavion {

/// A steering stick whose knob follows a dragging finger within a circle.
class Traxvel_UIJoystick final : public engine::ui::Element,
                                 public engine::ui::PressHandler,
                                 public engine::ui::DragHandler {
public:
    engine::Ref<engine::ui::Box> backgroundSprite;  ///< the circle, with its pivot in the middle
    engine::Ref<engine::ui::Box> handleSprite;      ///< the knob

    /// Each is -1..1, and together no longer than 1.
    float InputHorizontal() const { return signalVector.x; }
    float InputVertical() const { return signalVector.y; }

private:
    void OnEnable() override { MoveKnob({}); }
    void OnDisable() override { MoveKnob({}); }
    void OnPointerUp(engine::ui::PointerEvent&) override { MoveKnob({}); }
    void OnDrag(engine::ui::PointerEvent& event) override;

    float Radius() const;
    void MoveKnob(engine::Vec2 signal);

    engine::Vec2 signalVector{0.0f};
};

}  // namespace Tarmavion
