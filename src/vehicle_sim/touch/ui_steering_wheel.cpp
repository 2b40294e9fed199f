/*
 * Turns a finger circling the wheel into a steering angle, and that angle into an input. The
 * pointer events only note which finger holds the wheel and where it is; the late frame does the
 * turning, or the springing back. It does so only while the steering wheel scheme is chosen.
 */
#include "vehicle_sim/touch/ui_steering_wheel.h"

#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "vehicle_sim/core/settings.h"

namespace Tarmavion {

using namespace engine;

namespace {

/// In 0..180, whichever side the finger is on.
float AngleFromUp(Vec2 offset) {
    return Angle(Vec2(0.0f, 1.0f), offset);
}

}  // namespace

float Traxvel_UISteeringWheelController::FetchSteeringWheelInput() const {
    // At 100 of 270 degrees the share is 0.3704, which rounds to 0.37.
    return RoundHalfEven(steeringTyreAngle / steeringWheelMaximumsteerAngle * 100.0f) / 100.0f;
}

void Traxvel_UISteeringWheelController::OnLateFrame() {
    using enum Traxvel_Settings::MobileController;
    if (Traxvel_Settings::Instance().txMobileController != SteeringWheel) return;

    input = FetchSteeringWheelInput();
    steeringTyrePressed ? FollowFinger() : SpringBack();
    Picture().SetLocalRotation(Euler(0.0f, 0.0f, -steeringTyreAngle));
}

void Traxvel_UISteeringWheelController::OnPointerDown(ui::PointerEvent& event) {
    steeringTyrePressed = true;
    holdingPointer = event.pointerId;
    steeringTyreTouchPos = event.position;
    // Measuring starts from this touch; otherwise the first frame would count the jump from the
    // last touch's angle as turning.
    steeringWheelTempAngle = AngleFromUp(FingerOffset());
}

void Traxvel_UISteeringWheelController::OnPointerUp(ui::PointerEvent& event) {
    // The latest finger to press is the holder, so lifting an earlier one changes nothing.
    if (event.pointerId == holdingPointer) steeringTyrePressed = false;
}

void Traxvel_UISteeringWheelController::OnDrag(ui::PointerEvent& event) {
    if (event.pointerId == holdingPointer) steeringTyreTouchPos = event.position;
}

void Traxvel_UISteeringWheelController::LetGo() {
    steeringTyrePressed = false;
    input = 0.0f;
}

Object& Traxvel_UISteeringWheelController::Picture() const {
    return steeringTyreRect ? steeringTyreRect->Owner() : Owner();
}

Vec2 Traxvel_UISteeringWheelController::FingerOffset() const {
    return steeringTyreTouchPos - Vec2(Picture().Position());
}

void Traxvel_UISteeringWheelController::FollowFinger() {
    const Vec2 offset = FingerOffset();
    const float angle = AngleFromUp(offset);
    // The last angle is renewed even inside the dead zone, so the wheel does not jump when the
    // finger leaves it.
    const float swept = angle - std::exchange(steeringWheelTempAngle, angle);
    if (Length(offset) <= steeringWheelCenterDeadZoneRadius) return;

    // The angle from up has no sign: clockwise, it grows on the right and shrinks on the left.
    // Going from 80 to 90 on the right adds 10, and from 100 to 90 on the left sweeps -10, which
    // is negated to add 10 as well.
    steeringTyreAngle = Clamp(steeringTyreAngle + (offset.x > 0.0f ? swept : -swept),
                              -steeringWheelMaximumsteerAngle, steeringWheelMaximumsteerAngle);
}

void Traxvel_UISteeringWheelController::SpringBack() {
    // The one setting is both a snap distance in degrees and a speed. At 20, the wheel returns at
    // 2000 degrees a second, 40 in a frame of 0.02 s, and snaps to 0 from under 20 degrees.
    const bool nearlyCentred = std::abs(steeringTyreAngle) < steeringWheelResetPosSpeed;
    const float step = steeringWheelResetPosSpeed * 100.0f * Time::Delta();
    steeringTyreAngle = nearlyCentred ? 0.0f : MoveTowards(steeringTyreAngle, 0.0f, step);
}

}  // namespace Tarmavion
