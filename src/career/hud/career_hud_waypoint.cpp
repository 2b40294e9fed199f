/*
 * Leads the player to a target with a marker on the canvas. SetWaypoint stores the target, decides
 * whether the marker may show, and hands a visible target to PlaceWaypoint, which projects it into
 * the viewport and moves the marker. The arrow and the distance label follow from that same
 * projected point. The projection object keeps state between calls, so it is cleared when the
 * marker hides or the label changes.
 */
#include <cmath>

#include "career/hud/career_hud.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/modal.h"
#include "engine/ui/text/label.h"
#include "modes/free_roam/free_roam_navigation.h"

namespace Tarmavion::Career {

using namespace engine;

namespace {

constexpr float MarkerLift = 1.6f;      ///< metres above the target
constexpr float ArrowDistance = 22.0f;  ///< canvas units from the marker's centre
constexpr float DistanceGap = 22.0f;    ///< canvas units between the marker and its distance

void Switch(Object* object, bool on) {
    if (object && object->ActiveSelf() != on) object->SetActive(on);
}

/// Screen pixels in one canvas unit under `box`.
float ScaleOf(const ui::Box& box) {
    const ui::Canvas* canvas = box.RootCanvas();
    // A box outside any canvas counts one unit as one pixel.
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

}  // namespace

void CareerHud::SetWaypoint(std::optional<Vec3> position, std::string_view label) {
    waypointTarget = position;
    const Camera* camera = worldCamera.Get();
    // Any window over the scene hides the pin, not only the career's own.
    const bool shown = position && !ModalVisible() && !ui::Modal::AnyOpen() && camera;
    ShowWaypoint(shown);
    // The target stays stored while the marker is hidden, but the projection starts afresh, so
    // nothing kept from before carries over when it shows again.
    if (!shown) {
        waypointProjection.Clear();
        return;
    }
    // The label identifies the target: a position that moves under the same label keeps the
    // projection's state. A label passed while hidden is not recorded here.
    if (label != lastTarget) {
        waypointProjection.Clear();
        lastTarget = label;
    }
    PlaceWaypoint(*position, *camera);
}

void CareerHud::ShowWaypoint(bool shown) {
    // The flag starts false, so a first call with false leaves both objects as the scene has them.
    if (shown == waypointShown) return;
    waypointShown = shown;
    Switch(waypoint ? &waypoint->Owner() : nullptr, shown);
    Switch(missionWaypointIcon.Get(), shown);
}

void CareerHud::PlaceWaypoint(Vec3 position, const Camera& camera) {
    const Vec4 viewPoint = camera.WorldToCamera() * Vec4(position + Axis::Up * MarkerLift, 1.0f);
    const Vec4 clip = camera.Projection() * viewPoint;
    // Camera space looks down -z; the projection wants forward positive.
    const Vec3 direction{viewPoint.x, viewPoint.y, -viewPoint.z};
    const Rect pixels = camera.PixelRect();
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) return;

    ui::Box* marker = waypoint.Get();
    // The viewport and safe area are in pixels, so canvas units are scaled first: at a scale of 2,
    // a padding of 12 units becomes 24 pixels.
    const float scale = marker ? ScaleOf(*marker) : 1.0f;
    const Vec2 markerSize = marker ? marker->Size() * scale : Vec2(0.0f);
    const Rect bounds = CareerWaypointProjection::ViewportBounds(
        pixels, Screen::SafeArea(), markerSize, Vec2(waypointEdgePadding * scale));
    bool offscreen = false;
    const Vec2 viewport = waypointProjection.Project(clip, direction, bounds, Time::UnscaledDelta(),
                                                     preferSideEdges, verticalEdgeAngle, offscreen);
    // The projection is brought up to date even without a marker, because WaypointProjection()
    // hands it out.
    if (!marker) return;

    const Vec2 screen = pixels.Min() + pixels.Size() * viewport;
    if (const ui::Box* parent = waypointParent.Get()) {
        // The anchored position runs from the marker's anchor, which sits in the parent's rect.
        const Rect area = parent->LocalRect();
        // A parent 1000 units wide with its left side at -500 and an anchor of 0.5 gives an anchor
        // at x = 0.
        const Vec2 anchor = area.Min() + area.Size() * marker->AnchorMin();
        const Vec2 at = parent->ScreenToLocal(screen) - anchor;
        const Vec2 moved = at - marker->AnchoredPosition();
        if (glm::dot(moved, moved) >= 1e-10f) marker->SetAnchoredPosition(at);
    }
    PointWaypointArrow(viewport, bounds, offscreen);
    // On the bottom edge the driving controls sit under the marker, so the distance goes above.
    ShowWaypointDistance(position, offscreen && viewport.y <= bounds.Min().y + 1e-4f);
}

void CareerHud::ShowWaypointDistance(Vec3 target, bool above) {
    ui::Label* label = waypointDistance.Get();
    ui::Box* marker = waypoint.Get();
    if (!label || !marker) return;
    // A negative number of metres means that no distance has been shown yet, so the first call
    // places the label even if the side matches the default.
    if (above != distanceAbove || shownWaypointMetres < 0) {
        distanceAbove = above;
        const float half = marker->Height() * 0.5f;
        label->GetBox().SetAnchoredPosition(
            {0.0f, above ? half + DistanceGap : -half - DistanceGap});
    }
    using FreeRoam::FreeRoamNavigation;
    // Only x and z count, so a target straight overhead is zero metres away.
    const int metres = FreeRoamNavigation::ShownMetres(
        Distance(Vec2{waypointOrigin.x, waypointOrigin.z}, Vec2{target.x, target.z}));
    // The text is rebuilt only for a new number. After a change of format or decimal mark,
    // shownWaypointMetres must be reset, for example to -1.
    if (metres == shownWaypointMetres) return;
    shownWaypointMetres = metres;
    label->SetText(
        FreeRoamNavigation::DistanceText(metres, metresFormat, kilometresFormat, decimalMark));
}

void CareerHud::PointWaypointArrow(Vec2 viewport, const Rect& bounds, bool offscreen) {
    ui::Box* arrow = waypointArrow.Get();
    if (!arrow) return;
    Switch(&arrow->Owner(), offscreen);
    if (!offscreen) return;
    // The side edges are tested last and win in a corner; otherwise the half of the screen decides
    // between up and down.
    Vec2 direction = viewport.y > 0.5f ? Vec2(0.0f, 1.0f) : Vec2(0.0f, -1.0f);
    if (std::abs(viewport.x - bounds.Min().x) <= 1e-4f) {
        direction = {-1.0f, 0.0f};
    } else if (std::abs(viewport.x - bounds.Max().x) <= 1e-4f) {
        direction = {1.0f, 0.0f};
    }
    const Vec2 at = direction * ArrowDistance;
    if (at == arrow->AnchoredPosition()) return;
    arrow->SetAnchoredPosition(at);
    // Right gives 0 degrees, up 90, left 180 and down -90, so the unrotated picture has to point
    // right.
    const float degrees = std::atan2(direction.y, direction.x) * 57.29578f;
    arrow->Owner().SetLocalRotation(AngleAxis(degrees, Axis::Forward));
}

}  // namespace Tarmavion::Career
