// The screen-edge markers of the free-roam navigation.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/text_format.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/ui/box.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/modal.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "modes/free_roam/free_roam_navigation.h"

namespace Tarmavion::FreeRoam {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

// The least time between two searches for the main camera while none is usable.
constexpr double CameraRetrySeconds = 1.0;
// Bounds the search in StepAside, which could otherwise push a marker back and forth between two
// others.
constexpr int MaxAsideMoves = 6;
constexpr float LabelGap = 22.0f;

}  // namespace

// From 100 up the last digit is dropped, not rounded: 347.4 becomes 347 and then 340. This also
// keeps the text from changing at every metre.
int FreeRoamNavigation::ShownMetres(float metres) {
    int shown = static_cast<int>(std::nearbyint(metres));
    if (shown >= 100) shown -= shown % 10;
    return shown;
}

std::string FreeRoamNavigation::DistanceText(int metres, std::string_view metresFormat,
                                             std::string_view kilometresFormat,
                                             std::string_view decimalMark) {
    if (metres < 1000) return FormatComposite(metresFormat, metres);
    // Rounds to the nearest tenth of a kilometre in whole numbers: 1260 m gives 13 tenths, "1" and
    // "3", while 1240 m gives 12.
    const int tenths = (metres + 50) / 100;
    return FormatComposite(
        kilometresFormat,
        std::to_string(tenths / 10) + std::string(decimalMark) + std::to_string(tenths % 10));
}

void FreeRoamNavigation::RefreshUnits() {
    metresFormat = QrxUiLocalization::Text("freeroam.unit.metres");
    kilometresFormat = QrxUiLocalization::Text("freeroam.unit.kilometres");
    decimalMark = QrxUiLocalization::Numbers().decimal;
    // No real distance is -1, so PlaceMarker writes each label anew in the new units.
    for (Marker& marker : markers) marker.shownMetres = -1;
}

void FreeRoamNavigation::SetMarker(int index, bool active, Vec3 target, int kind) {
    if (index < 0 || index >= MarkerCapacity()) return;
    Marker& marker = markers[index];
    if (active != marker.active) {
        marker.active = active;
        if (marker.root) marker.root->Owner().SetActive(active);
    }
    // A marker switched off keeps its last target and kind.
    if (!active) return;
    marker.target = target;
    // An unknown kind leaves the look as it was, and an unchanged one needs no redraw; the target
    // above is stored in both cases.
    if (kind < 0 || kind >= static_cast<int>(kindIcons.size()) || kind == marker.kind) return;
    marker.kind = kind;
    if (marker.icon) marker.icon->sprite = kindIcons[kind];
    // A kind that has an icon but no colour of its own is drawn in white.
    if (marker.background)
        marker.background->color =
            kind < static_cast<int>(kindColors.size()) ? kindColors[kind] : Colors::White;
}

// Switches off only the objects and leaves marker.active set, so PlaceMarker can bring the same
// markers back.
void FreeRoamNavigation::HideMarkers() {
    for (Marker& marker : markers)
        if (marker.active && marker.root) marker.root->Owner().SetActive(false);
}

bool FreeRoamNavigation::FindCamera() {
    // A camera that was found is kept for as long as it is active and enabled.
    if (view && view->ActiveAndEnabled()) return true;
    const double now = Time::Unscaled();
    if (now < nextCameraLookup) return false;
    nextCameraLookup = now + CameraRetrySeconds;
    view = Camera::Main();
    return view.Get() != nullptr;
}

void FreeRoamNavigation::UpdateMarkers(Vec3 position) {
    // Over an open window a distance would seem to belong to it, or shine through its shade.
    if (ui::Modal::AnyOpen() || !FindCamera()) return HideMarkers();
    // Counts the positions already taken this frame. Markers earlier in the list keep their place,
    // and later ones step aside for them.
    int placed = 0;
    for (Marker& marker : markers)
        if (marker.active && marker.root) PlaceMarker(marker, position, *view, placed);
}

void FreeRoamNavigation::PlaceMarker(Marker& marker, Vec3 position, const Camera& camera,
                                     int& placed) {
    Object& root = marker.root->Owner();
    // HideMarkers may have switched the object off while the marker itself stayed active.
    if (!root.ActiveSelf()) root.SetActive(true);
    const Vec2 half = canvasRect ? canvasRect->Size() * 0.5f : Vec2(0.0f);
    // The four limits are measured from the middle of the canvas, so left and bottom are normally
    // negative.
    const float left = leftMargin - half.x, right = half.x - rightMargin;
    const float bottom = bottomMargin - half.y, top = half.y - topMargin;

    const Vec3 seen = camera.WorldToViewport(marker.target + Axis::Up * markerHeight);
    // Viewport 0 to 1 becomes canvas units around the middle: with half.x = 960, a seen.x of 0.75
    // gives 480.
    Vec2 point{half.x * (seen.x - 0.5f) * 2.0f, half.y * (seen.y - 0.5f) * 2.0f};
    const bool behind = seen.z < 0.0f;
    // A point behind the camera projects mirrored, so it is flipped to point to the side the
    // player should turn to.
    if (behind) point = -point;
    const bool onEdge =
        behind || point.x < left || point.x > right || point.y < bottom || point.y > top;
    if (onEdge) {
        // Too close to the middle to have a direction; it is sent to the bottom edge.
        if (point.x * point.x + point.y * point.y < 1.0f) point = {0.0f, -1.0f};
        const float sx =
            point.x > 0.0f ? right / std::max(point.x, 0.001f) : left / std::min(point.x, -0.001f);
        const float sy =
            point.y > 0.0f ? top / std::max(point.y, 0.001f) : bottom / std::min(point.y, -0.001f);
        // The smaller factor reaches the nearer limit first and keeps the direction. With right =
        // 900 and top = 500, (1000, 200) has factors 0.9 and 2.5 and lands on (900, 180). A point
        // behind the camera may have a factor above 1 and is pushed outward.
        point *= std::min(sx, sy);
        // Turned before StepAside, so the arrow keeps the true direction even if the marker is
        // shifted.
        if (marker.arrow)
            marker.arrow->Owner().SetLocalRotation(
                AngleAxis(std::atan2(point.y, point.x) * RadToDeg, Axis::Forward));
        if (placed > 0) point = StepAside(point, placed);
    }
    if (marker.arrow && marker.arrow->Owner().ActiveSelf() != onEdge)
        marker.arrow->Owner().SetActive(onEdge);
    if (placed < PlacedCapacity) placedPositions[placed++] = point;
    marker.root->SetAnchoredPosition(point);

    // On the bottom edge the distance goes above the marker, where there is room for it.
    const bool above = onEdge && point.y <= bottom + 1.0f;
    if (above != marker.labelAbove) {
        marker.labelAbove = above;
        if (marker.distance)
            marker.distance->GetBox().SetAnchoredPosition(
                {0.0f, above ? marker.root->Height() + LabelGap : -LabelGap});
    }
    const int metres =
        ShownMetres(Distance(Vec2{position.x, position.z}, Vec2{marker.target.x, marker.target.z}));
    // The text is built again only when the rounded number changes.
    if (metres != marker.shownMetres) {
        marker.shownMetres = metres;
        if (marker.distance)
            marker.distance->SetText(
                DistanceText(metres, metresFormat, kilometresFormat, decimalMark));
    }
}

// Moves an edge marker along its edge until it is clear of those placed before it: up or down on
// the left and right edges, sideways on the others, toward the middle in each case. At the move
// limit the last position is used as it is.
Vec2 FreeRoamNavigation::StepAside(Vec2 point, int placed) const {
    const Vec2 half = canvasRect ? canvasRect->Size() * 0.5f : Vec2(0.0f);
    const float left = leftMargin - half.x, right = half.x - rightMargin;
    for (int moves = 0; moves < MaxAsideMoves;) {
        bool moved = false;
        for (int k = 0; k < placed && !moved; ++k) {
            const Vec2 other = placedPositions[k];
            if (DistanceSquared(point, other) >= MarkerSpacing * MarkerSpacing) continue;
            if (point.x >= right - 1.0f || point.x <= left + 1.0f) {
                // Exactly one spacing from the other marker, which the strict test above accepts
                // as clear.
                point = {other.x, other.y + (point.y > 0.0f ? -MarkerSpacing : MarkerSpacing)};
            } else {
                point = {other.x + (point.x > 0.0f ? -MarkerSpacing : MarkerSpacing), other.y};
            }
            // Ends the inner loop so that the check starts over, since the new place may touch a
            // marker that was already passed.
            moved = true;
            ++moves;
        }
        if (!moved) break;
    }
    return point;
}

}  // namespace Tarmavion::FreeRoam
