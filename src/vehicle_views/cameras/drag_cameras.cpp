/*
 * Turns pointer drags into camera movement, on the driving screen by passing them to the active
 * camera, in the showroom by changing a yaw and pitch kept here. The showroom view is placed again
 * after each drag and late in each frame, and turns by itself once a second has passed without a
 * drag.
 */
#include "vehicle_views/cameras/drag_cameras.h"

#include "engine/scene/time.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_views/cameras/driving_camera.h"

using namespace engine;

namespace Tarmavion {

void Traxvel_MobileUIDrag::OnCreate() {
    if (!Traxvel_Settings::Instance().txMobileControllerEnabled) Owner().SetActive(false);
}

void Traxvel_MobileUIDrag::OnDrag(ui::PointerEvent& event) {
    Traxvel_Camera* camera = Traxvel_Camera::Active();
    if (camera && Traxvel_Settings::Instance().txMobileControllerEnabled)
        camera->OnDrag(event.delta);
}

void Traxvel_CameraCarSelection::OnStart() {
    const Vec3 angles = Owner().EulerAngles();
    x = angles.y;
    // Maps a pitch of 350 degrees to -10, so that it compares properly with the limits.
    y = DeltaAngle(0.0f, angles.x);
}

void Traxvel_CameraCarSelection::OnLateFrame() {
    if (!target) return;
    if (selfTurn) x += xSpeed * 0.5f * Time::Delta();
    Place();
    if (selfTurnDuration <= 1.0f) selfTurnDuration += Time::Delta();
    if (selfTurnDuration >= 1.0f) selfTurn = true;
}

void Traxvel_CameraCarSelection::OnDrag(const ui::PointerEvent& data) {
    // With xSpeed at 250, 10 pixels turn the view by 50 degrees.
    x += data.delta.x * xSpeed * 0.02f;
    y -= data.delta.y * ySpeed * 0.02f;
    if (target) Place();
    selfTurn = false;
    selfTurnDuration = 0.0f;
}

void Traxvel_CameraCarSelection::Place() {
    y = Clamp(y, yMinLimit, yMaxLimit);
    const Quat rotation = Euler(y, x, 0.0f);
    Owner().SetWorldPose({target->Position() + rotation * Axis::Back * distance, rotation});
}

}  // namespace Tarmavion
