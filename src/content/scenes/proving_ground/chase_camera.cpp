/*
 * Keeps a pivot on the player's car and lets the virtual camera follow it. Input and focus calls
 * change just the goals (the view, the look-back flag, the extent to fit), and the late frame step
 * turns them into the pose and the lens, easing heading, extent and field of view. SetTarget has
 * to come first, since without a car the frame step and both focus calls do nothing.
 */
#include "content/scenes/proving_ground/chase_camera.h"

#include "engine/animation/virtual_camera.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/bounds.h"
#include "vehicle_sim/input/input_manager.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// Lengths are in half-lengths of the car.
struct View {
    float distance, height;
    float pitch;  ///< degrees
};

constexpr std::array<View, 3> views{
    {{2.8f, 0.7f, 10.0f}, {4.2f, 0.7f, 13.0f}, {8.0f, 0.5f, 38.0f}}};
constexpr float turnRate = 5.0f, refitRate = 2.0f;  // per second

/// The share of the way that is left to cover in this frame, whatever the frame rate.
float Easing(float rate) {
    // With a rate of 5, one frame of 1/60 s covers 1 - e^(-0.083), about 8% of the way; two frames
    // of half that length cover the same in total.
    return 1.0f - std::exp(-rate * Time::Delta());
}

}  // namespace

void ChaseCamera::OnCreate() {
    pivot = Object::Create("Camera Pivot");
    shot = Owner().GetOrAdd<VirtualCamera>();
    shot->follow = pivot;
    shot->rig.damping = {0.0f, 0.15f, 0.0f};
    shot->rig.obstacleMask = 0;
    shot->lens.nearClip = 0.4f;
    shot->lens.farClip = 1100.0f;
}

void ChaseCamera::OnEnable() {
    subscriptions +=
        Traxvel_InputManager::ProcessOnChangeCamera.Subscribe([this] { ChangeCamera(); });
    subscriptions +=
        Traxvel_InputManager::ProcessOnLookBack.Subscribe([this](bool on) { lookingBack = on; });
    OnTraxvelCameraSpawned.Raise(Owner());
}

void ChaseCamera::SetTarget(Traxvel_CarControllerV3& player) {
    car = player;
    yaw = player.Owner().EulerAngles().y;
    // Both extents start equal, so a new car is framed at its own size at once instead of easing
    // in from the last one's.
    shownExtent = extent = Traxvel_GetBounds::ProcessMaxBoundsExtent(player.Owner());
    shot->InvalidatePreviousState();
}

Routine ChaseCamera::ProcessAutoFocus() {
    if (car) extent = Traxvel_GetBounds::ProcessMaxBoundsExtent(car->Owner());
    co_return;
}

Routine ChaseCamera::ProcessAutoFocus(Ref<Object> first, Ref<Object> second) {
    if (!car || (first != &car->Owner() && second != &car->Owner())) co_return;
    extent = Traxvel_GetBounds::ProcessMaxBoundsExtent(*first) +
             Traxvel_GetBounds::ProcessMaxBoundsExtent(*second);
}

void ChaseCamera::OnLateFrame() {
    if (!car) return;

    // The counter just grows and the remainder picks the view, so the third press comes back to
    // the first one.
    const View& chosen = views[view % views.size()];
    const Vec3 heading = car->Owner().Forward();
    yaw = LerpAngle(yaw, std::atan2(heading.x, heading.z) * RadToDeg, Easing(turnRate));
    shownExtent = Lerp(shownExtent, extent, Easing(refitRate));
    // The half turn is added to the pose and not to `yaw`, so looking back neither eases nor
    // disturbs the heading.
    pivot->SetWorldPose(
        {car->Owner().Position(), Euler(chosen.pitch, yaw + (lookingBack ? 180.0f : 0.0f), 0.0f)});

    shot->rig.distance = chosen.distance * shownExtent;
    shot->rig.shoulderOffset.y = chosen.height * shownExtent;
    shot->lens.fieldOfView =
        Lerp(shot->lens.fieldOfView, Lerp(55.0f, 70.0f, car->speed / 240.0f), Easing(refitRate));
}

}  // namespace Tarmavion::Content
