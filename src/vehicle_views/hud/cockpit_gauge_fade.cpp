/*
 * Moves a canvas group's alpha each frame towards 0 in the driving camera's FPS mode and towards 1
 * in other cases, including when no such camera is active.
 */
#include "vehicle_views/hud/cockpit_gauge_fade.h"

#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_views/cameras/driving_camera.h"

using namespace engine;

namespace Tarmavion {

void CockpitGaugeFade::OnCreate() {
    if (!group) group = Owner().Get<ui::CanvasGroup>();
}

void CockpitGaugeFade::OnFrame() {
    if (!group) return;
    const auto* camera =
        dynamic_cast<const Traxvel_Camera*>(TarmavionVehicleRuntime::ActiveCamera());
    const bool seated = camera && camera->camMode == Traxvel_Camera::CameraMode::FPS;
    const float wanted = seated ? 0.0f : 1.0f;
    if (group->alpha == wanted) return;
    // A 0.02 s frame with 0.2 s of fade moves alpha by 0.1.
    const float step = fadeSeconds > 0.0f ? Time::UnscaledDelta() / fadeSeconds : 1.0f;
    group->alpha = MoveTowards(group->alpha, wanted, step);
}

}  // namespace Tarmavion
