/*
 * Places the showroom camera round its target from two angles, which automatic rotation and drags
 * both change and the late update turns into a pose.
 */
#include "shell/showroom/showroom_camera.h"

#include "engine/scene/scenes.h"
#include "engine/scene/time.h"

using namespace engine;

namespace Tarmavion {

void Traxvel_ShowroomCamera::OnLateFrame() {
    if (!target) return;
    if (orbitingNow) orbitX += Time::Delta() * orbitSpeed;
    // Drags add to the pitch without a limit, so it is clamped here and written back; otherwise
    // the excess would have to be dragged back first.
    orbitY = Clamp(orbitY, minY, maxY);
    const Quat rotation = Euler(orbitY, orbitX, 0.0f);
    const Vec3 position = target->Position() + rotation * Axis::Back * distance;
    // At 60 frames a second this covers about a sixth of the remaining way each frame. Unscaled
    // time lets the camera follow a drag while the game is paused.
    const float share = smooth ? Time::UnscaledDelta() * 10.0f : 1.0f;
    Owner().SetWorldPose(
        {Lerp(Owner().Position(), position, share), Slerp(Owner().Rotation(), rotation, share)});
}

void Traxvel_ShowroomCamera::OnDrag(const ui::PointerEvent& pointer) {
    orbitX += pointer.delta.x * dragSpeed * 0.02f;
    orbitY -= pointer.delta.y * dragSpeed * 0.02f;
}

void Traxvel_UI_MobileDrag::OnCreate() {
    showroomCam = Scenes::Find<Traxvel_ShowroomCamera>();
}

void GarageRotator::OnFrame() {
    Owner().Rotate(Euler(0.0f, speed * Time::UnscaledDelta(), 0.0f));
}

}  // namespace Tarmavion
