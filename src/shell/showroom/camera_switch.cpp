/*
 * Flies the target camera to a viewpoint when its button is clicked, and circles it round the
 * orbit target where the viewpoint asks for that. A click stops the flight under way and starts
 * another from wherever the camera is; OnFrame does the circling and adds the swipe.
 */
#include "shell/showroom/camera_switch.h"

#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"

using namespace engine;

namespace Tarmavion {

void CameraSwitch::OnCreate() {
    if (!targetCamera) targetCamera = Scenes::FindTagged("MainCamera");
    for (const CameraPosition& preset : positions) {
        if (!preset.button) continue;
        // Drops the listeners the button had before, leaving it with the camera move.
        preset.button->RemoveListeners();
        // The preset is captured by value, so later changes to the list of positions do not reach
        // the button.
        clicks += preset.button->clicked.Subscribe([this, preset] {
            currentMove.Stop();
            isOrbiting = preset.isOrbitMode;
            currentMove = Run(FlyTo({preset.position, Euler(preset.rotation)}));
        });
    }
}

Routine CameraSwitch::FlyTo(Pose end) {
    const Pose start = targetCamera->WorldPose();
    // With the default 1.5 seconds, the camera is halfway at 0.75. A duration of zero skips the
    // loop and the camera arrives at once.
    for (const double began = Time::Now(); Time::Now() - began < moveDuration;) {
        const float share =
            SmoothStep(0.0f, 1.0f, static_cast<float>(Time::Now() - began) / moveDuration);
        targetCamera->SetWorldPose({Lerp(start.position, end.position, share),
                                    Slerp(start.rotation, end.rotation, share)});
        co_await NextFrame();
    }
    // The last step of the loop falls short of the full share, so the end pose is set exactly.
    targetCamera->SetWorldPose(end);
}

void CameraSwitch::OnFrame() {
    if (!isOrbiting || !orbitTarget) return;
    const Vec3 center = orbitTarget->Position();
    const Vec2 swipe = Swipe() * swipeSpeed;
    targetCamera->RotateAround(center, Axis::Up, orbitSpeed * Time::Delta() + swipe.x);
    targetCamera->RotateAround(center, targetCamera->Right(), -swipe.y);
    targetCamera->LookAt(center);
}

Vec2 CameraSwitch::Swipe() {
    const std::span<const Touch> touches = Input::Touches();
    // A drag begins only with a lone finger's first contact. A second finger ends it, and lifting
    // that one does not resume it, since the remaining touch is past its Began phase.
    isDragging = touches.size() == 1 && !touches[0].Lifted() &&
                 (isDragging || touches[0].phase == TouchPhase::Began);
    return isDragging ? touches[0].delta : Vec2(0.0f);
}

}  // namespace Tarmavion
