/*
 * Declares one touch control whose `controlType` decides how the shared pointer events are read,
 * and which lets go of its input whenever it is disabled or the application loses focus or pauses.
 */
#pragma once

#include <optional>

#include "engine/ui/pointer/pointer_event.h"

namespace Tarmavion {

class OnFootCharacterInput;

/// A stick, a swipe area or a sprint switch for the walker. One finger at a time owns it.
class VehicleAccessTouchControl final : public engine::Component,
                                        public engine::ui::PressHandler,
                                        public engine::ui::DragHandler {
public:
    enum class ControlType { Move, Look, Sprint };

    ControlType controlType = ControlType::Move;
    // Optional; moved with the push and put back to the middle on reset.
    engine::Ref<engine::ui::Box> handle;
    engine::Ref<engine::Object> sprintIndicator;
    float swipeSensitivity = 0.16f;  ///< degrees a unit

    void Bind(OnFootCharacterInput* target);

private:
    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;
    void OnPointerClick(engine::ui::PointerEvent& event) override;
    void OnDisable() override { Reset(); }
    void OnApplicationFocus(bool focused) override {
        if (!focused) Reset();
    }
    // Pausing counts as losing focus, since the finger's release may not arrive.
    void OnApplicationPause(bool paused) override { OnApplicationFocus(!paused); }
    void SetSprint(bool on);
    void Reset();

    engine::Ref<OnFootCharacterInput> input;
    // The finger that holds the control, and the one whose release awaits its click. Both are
    // empty while it is idle.
    std::optional<int> pointerId, clickPointerId;
    // In the local units of the control's box, for the next swipe's difference.
    engine::Vec2 previousPosition;
    bool sprintToggled = false;
};

}  // namespace Tarmavion
