/*
 * Each frame, projects the dashboard screen of the followed car into a pixel rectangle and fades
 * the controls that overlap it. Without a rectangle, the controls return to full alpha. The
 * screen's renderer is cached per car, so the search through the car's children runs again only
 * when the camera follows another car.
 */
#include "vehicle_views/hud/cockpit_screen_clearance.h"

#include <array>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/cameras/driving_camera.h"
#include "vehicle_views/instruments/dashboard_screen.h"

using namespace engine;

namespace Tarmavion {

void CockpitScreenClearance::OnFrame() {
    const std::optional<Rect> shown = ScreenInView();
    const float step = fadeSeconds > 0.0f ? Time::UnscaledDelta() / fadeSeconds : 1.0f;
    for (const Ref<ui::CanvasGroup>& control : controls) {
        if (!control) continue;
        const bool covers = shown && control->GetBox().ScreenRect().Overlaps(*shown);
        const float wanted = covers ? seeThrough : 1.0f;
        if (control->alpha != wanted) control->alpha = MoveTowards(control->alpha, wanted, step);
    }
}

// `OnFrame` no longer runs once disabled, so a control left half faded would stay that way.
void CockpitScreenClearance::OnDisable() {
    for (const Ref<ui::CanvasGroup>& control : controls) {
        if (control) control->alpha = 1.0f;
    }
}

std::optional<Rect> CockpitScreenClearance::ScreenInView() {
    const auto* camera =
        dynamic_cast<const Traxvel_Camera*>(TarmavionVehicleRuntime::ActiveCamera());
    const Camera* view = Camera::Main();
    if (!camera || camera->camMode != Traxvel_Camera::CameraMode::FPS || !view) return {};
    const Traxvel_CarControllerV3* car = camera->cameraTarget.playerVehicle.Get();
    if (!car) return {};
    if (screenOf.Get() != car) {
        // Found once for each car: the first screen its dashboard has.
        const auto* effect = car->Owner().GetInChildren<DashboardScreenEffect>(Inactive::Include);
        const bool any = effect && !effect->screenRenderers.empty();
        // A car without a screen leaves null here but is still remembered below, so the search is
        // not repeated for it each frame.
        screen = any ? Ref<const Renderer>(effect->screenRenderers.front().renderer) : nullptr;
        screenOf = *car;
    }
    if (!screen || !screen->Owner().ActiveInHierarchy()) return {};

    const Bounds box = screen->WorldBounds();
    std::optional<Rect> area;
    // The three low bits of `corner` choose the side on each axis: 5 is binary 101, so x and z are
    // +1 and y is -1.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 side(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const Vec3 point = view->WorldToScreen(box.center + box.extents * side);
        // A corner level with the camera or behind it has no usable pixel position, so one such
        // corner drops the whole rectangle.
        if (point.z <= 0.0f) return {};
        const Rect dot{point.x, point.y, 0.0f, 0.0f};
        area = area ? Rect::FromMinMax(glm::min(area->Min(), dot.Min()),
                                       glm::max(area->Max(), dot.Max()))
                    : dot;
    }
    return area;
}

}  // namespace Tarmavion
