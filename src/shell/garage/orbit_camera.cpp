/*
 * Steers the garage camera by easing one view towards another. Input, focus and presentation calls
 * write wanted; current follows it with damping, velocity is the damping's memory, and defaults is
 * the view found at creation. Each late frame sorts out touches that belong to the UI, reads a
 * drag or pinch once the input lock is over, clamps wanted, and lets Move ease the view and pose
 * the camera. Focus and presentation calls also begin a transition, which changes the damping
 * times and locks input at first.
 */
#include "shell/garage/orbit_camera.h"

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/box.h"
#include "engine/ui/pointer/pointers.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"

using namespace engine;

namespace Tarmavion {

void SmartOrbitCamera::OnCreate() {
    camera = Owner().Get<Camera>();
    defaultTarget = target;
    if (target) pivot = target->Position();
    const Vec3 angles = Owner().EulerAngles();
    // An angle of -10 may read as 350; DeltaAngle makes it signed again, so that it can be
    // compared with the pitch limits.
    defaults = {angles.y, DeltaAngle(0.0f, angles.x), Clamp(distance, minDistance, maxDistance),
                camera->fieldOfView};
    wanted = current = defaults;
}

void SmartOrbitCamera::OnEnable() {
    vehicleChanges =
        TarmavionVehicleRuntime::VehicleChanged.Subscribe([this] { RefreshPresentationVehicle(); });
}

void SmartOrbitCamera::OnStart() {
    if (!target) SetEnabled(false);
}

void SmartOrbitCamera::OnDisable() {
    vehicleChanges.Reset();
    uiFingers.clear();
    if (camera) camera->ResetProjection();
}

void SmartOrbitCamera::FocusOn(Object* focusTarget, Vec3 vehicleCenter, float focusDistance) {
    if (!focusTarget) return;
    target = focusTarget;
    _isFocused = true;
    // The camera is to look from outside through the part towards the car's centre. For a part 2 m
    // along +x from the centre, inward points to -x, the yaw becomes 270, and the camera stands on
    // the +x side. Within 0.2 m of the centre the direction means little, so the yaw is kept.
    const Vec3 inward = Flat(vehicleCenter - focusTarget->Position());
    if (Length(inward) > 0.2f)
        wanted.yaw = Repeat(std::atan2(inward.x, inward.z) * RadToDeg, 360.0f);
    wanted.pitch = Clamp(12.0f, yMinLimit, yMaxLimit);
    // Closest instead of minDistance lets a focused part be seen from nearer than the orbit
    // allows; ApplyLimits makes the same exception.
    wanted.distance = Clamp(focusDistance, Closest, maxDistance);
    wanted.fieldOfView = focusFieldOfView;
    BeginTransition();
}

void SmartOrbitCamera::RestoreDefaultFocus() {
    if (!defaultTarget) return;
    target = defaultTarget;
    _isFocused = false;
    wanted = defaults;
    BeginTransition();
}

void SmartOrbitCamera::SetPresentationRegion(ui::Box& region) {
    _presentationRegion = region;
    _isFocused = false;
    wanted = {defaults.yaw, Clamp(10.0f, yMinLimit, yMaxLimit), wanted.distance,
              defaults.fieldOfView};
    RefreshPresentationVehicle();
    BeginTransition();
}

void SmartOrbitCamera::ClearPresentationRegion() {
    _presentationRegion = nullptr;
    RefreshPresentationVehicle();
    if (camera) camera->ResetProjection();
    RestoreDefaultFocus();
}

void SmartOrbitCamera::BeginTransition() {
    // Speed left from the last movement would carry into the new one. With the default times input
    // is locked for 0.55 s of the 0.9 s, and min keeps the lock from outlasting a shorter
    // transition.
    velocity = {};
    pivotVelocity = {};
    _cinematicTransitionUntil = Time::Unscaled() + focusTransitionDuration;
    _inputLockedUntil = Time::Unscaled() + std::min(focusInputDelay, focusTransitionDuration);
}

void SmartOrbitCamera::OnLateFrame() {
    if (!target) return;
    // Also while input is locked, or a finger that came down on a button then would turn the view.
    const bool onUi = TouchesBelongToUi();
    if (Time::Unscaled() >= _inputLockedUntil) {
        if (!onUi) ReadTouches();
        ApplyLimits();
    }
    Move();
}

// A finger that comes down on the UI belongs to it until it lifts, even after sliding off, and one
// such finger blocks the others too. It is counted before it is erased, so its last frame does not
// turn the view either.
bool SmartOrbitCamera::TouchesBelongToUi() {
    bool any = false;
    for (const Touch& touch : Input::Touches()) {
        const bool onUi = touch.source == TouchSource::Wheel ? ui::IsMouseOverUi()
                                                             : ui::IsFingerOverUi(touch.fingerId);
        if (touch.phase == TouchPhase::Began && onUi) uiFingers.push_back(touch.fingerId);
        any |= std::ranges::count(uiFingers, touch.fingerId) > 0;
        if (touch.Lifted()) std::erase(uiFingers, touch.fingerId);
    }
    return any;
}

void SmartOrbitCamera::ReadTouches() {
    const std::span<const Touch> touches = Input::Touches();
    if (touches.size() == 1 && touches[0].phase == TouchPhase::Moved) {
        // Dividing by the screen size makes the turn independent of resolution: a swipe over a
        // quarter of the width gives 0.25 * 300 = 75 degrees.
        const Vec2 swipe = touches[0].delta / Screen::Size() * mobileRotateSensitivity;
        wanted.yaw += swipe.x * mobileXSpeed;
        wanted.pitch -= swipe.y * mobileYSpeed;
    } else if (touches.size() >= 2) {
        const Vec2 spacing = touches[0].position - touches[1].position;
        // Taking back both deltas gives the previous spacing. Fingers going from 200 to 300 apart
        // give 100, which on a screen diagonal of 2000 brings the camera 8 * 5 * 100 / 2000 = 2 m
        // nearer.
        const float spread =
            Length(spacing) - Length(spacing - touches[0].delta + touches[1].delta);
        wanted.distance -=
            (maxDistance - minDistance) * mobileZoomSensitivity * spread / Length(Screen::Size());
    }
}

void SmartOrbitCamera::ApplyLimits() {
    if (_presentationRegion && !_isFocused) {
        // The fit distance is the near limit while framing, and the far limit lies at least 3 m
        // beyond it: a fit of 9 allows 9 to 12, although maxDistance is 10.
        const float nearest = std::max(Closest, _presentationFitDistance);
        wanted.pitch = Clamp(wanted.pitch, std::max(yMinLimit, 8.0f), std::min(yMaxLimit, 40.0f));
        wanted.distance = Clamp(wanted.distance, nearest, std::max(maxDistance, nearest + 3.0f));
    } else {
        wanted.pitch = Clamp(wanted.pitch, yMinLimit, yMaxLimit);
        wanted.distance = Clamp(wanted.distance, _isFocused ? Closest : minDistance, maxDistance);
    }
}

void SmartOrbitCamera::Move() {
    const float delta = Time::UnscaledDelta();
    const bool inTransition = Time::Unscaled() < _cinematicTransitionUntil;
    const float turnTime = inTransition ? focusRotationSmoothTime : smoothTime;
    const float moveTime = inTransition ? focusMoveSmoothTime : smoothTime;
    // Angles need their own damping to take the short way round: from 350 to 10 is a turn of 20
    // degrees, not 340.
    for (auto angle : {&View::yaw, &View::pitch})
        current.*angle =
            SmoothDampAngle(current.*angle, wanted.*angle, velocity.*angle, turnTime, delta);
    for (auto value : {&View::distance, &View::fieldOfView})
        current.*value =
            SmoothDamp(current.*value, wanted.*value, velocity.*value, moveTime, delta);
    pivot = SmoothDamp(pivot,
                       Presenting() ? presented->TransformPoint(localCenter) : target->Position(),
                       pivotVelocity, moveTime, delta);

    const Quat rotation = Euler(current.pitch, current.yaw, 0.0f);
    camera->fieldOfView = current.fieldOfView;
    // Drops the projection that Present set in an earlier frame, which would otherwise remain once
    // a part is focused.
    camera->ResetProjection();
    Vec3 offset = rotation * Axis::Back * (Presenting() ? Present(rotation) : current.distance);

    // Sway grows with the turning speed: 50 degrees a second gives 0.25 of the amplitude, 200 or
    // more gives all of it.
    const float turning =
        inTransition ? 0.0f : Clamp01((std::abs(velocity.yaw) + std::abs(velocity.pitch)) * 0.005f);
    offset +=
        rotation * Axis::Right *
        (swayAmplitude * static_cast<float>(std::sin(Time::Unscaled() * swaySpeed)) * turning);
    // The cast comes after the sway, so it tests the place where the camera will really stand.
    if (const auto wall =
            Presenting() ? std::nullopt : WallDistance(Normalized(offset), Length(offset))) {
        offset = Normalized(offset) *
                 Clamp(*wall, _isFocused ? 0.36f : minDistance * 0.3f, current.distance);
    }
    Owner().SetWorldPose({pivot + offset, rotation});
}

std::optional<float> SmartOrbitCamera::WallDistance(Vec3 direction, float farthest) const {
    if (farthest <= 0.001f) return std::nullopt;
    const Traxvel_CarControllerV3* car = TarmavionVehicleRuntime::ActiveVehicle();
    std::array<RaycastHit, 64> hits;
    const int count = Physics::SphereCastAll(pivot, collisionRadius, direction, farthest, hits,
                                             {collisionMask, Triggers::Ignore});
    for (const RaycastHit& hit : std::span(hits).first(count)) {
        // The car must not push its own camera in, so its colliders are passed over, as are hits
        // at distance zero. The 0.05 keeps the camera just short of the wall.
        if (hit.distance > 0.0f && !(car && hit.collider->Owner().IsWithin(car->Owner())))
            return hit.distance - 0.05f;
    }
    return std::nullopt;
}

}  // namespace Tarmavion
