#pragma once

#include "engine/ui/box.h"
#include "engine/ui/pointer/pointer_event.h"

namespace Tarmavion {

/// A wheel that a circling finger turns about its pivot, and that springs back when let go.
class Traxvel_UISteeringWheelController final : public engine::ui::Element,
                                                public engine::ui::PressHandler,
                                                public engine::ui::DragHandler {
public:
    engine::Ref<engine::ui::Box> steeringTyreRect;   ///< the picture that turns; unset, its own
    float steeringWheelMaximumsteerAngle = 270.0f;   ///< degrees at full lock
    float steeringWheelResetPosSpeed = 20.0f;        ///< hundreds of degrees a second
    float steeringWheelCenterDeadZoneRadius = 5.0f;  ///< screen pixels

    float input = 0.0f;  ///< -1..1, positive to the right; a frame behind the wheel

    /// The wheel's angle as a share of full lock, in steps of 0.01.
    float FetchSteeringWheelInput() const;
    bool IsPressed() const { return steeringTyrePressed; }

private:
    void OnEnable() override { LetGo(); }
    void OnDisable() override { LetGo(); }
    void OnLateFrame() override;

    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;

    void LetGo();
    engine::Object& Picture() const;
    engine::Vec2 FingerOffset() const;
    void FollowFinger();
    void SpringBack();

    float steeringTyreAngle = 0.0f;       ///< degrees, clockwise
    float steeringWheelTempAngle = 0.0f;  ///< the finger's last angle from straight up
    bool steeringTyrePressed = false;
    int holdingPointer = 0;
    engine::Vec2 steeringTyreTouchPos{0.0f};
};

}  // namespace Tarmavion
