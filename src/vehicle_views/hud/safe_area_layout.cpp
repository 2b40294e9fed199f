/*
 * Fits UI boxes into the screen's safe area by turning its pixel rectangle into anchor fractions.
 * The shared base applies the layout on enable, when the watched box is resized, and on a timed
 * poll; each layout then skips the work if neither safe area nor screen size has changed. One
 * layout fills the area with a single box, the other squeezes a list of boxes into it.
 */
#include "vehicle_views/hud/safe_area_layout.h"

#include "engine/input/screen.h"

using namespace engine;

namespace QRX::Multiplayer {
namespace {

constexpr double PollSeconds = 0.25;  // of real time

}  // namespace

void SafeAreaFollower::OnEnable() {
    if (ui::Box* box = WatchedBox()) resizes = box->resized.Subscribe([this] { ApplyScreen(); });
    ApplyScreen();
    polling = Run(Poll());
}

void SafeAreaFollower::OnDisable() {
    resizes.Reset();
    // `Poll` loops without end, so it has to be stopped here.
    polling.Stop();
}

Routine SafeAreaFollower::Poll() {
    while (true) {
        co_await RealSeconds(PollSeconds);
        ApplyScreen();
    }
}

bool SafeAreaFollower::StoreIfNew(const Rect& safeArea, Vec2 screenSize) {
    if (safeArea.Min() == lastSafeArea.Min() && safeArea.Size() == lastSafeArea.Size() &&
        screenSize == lastScreenSize) {
        return false;
    }
    lastSafeArea = safeArea;
    lastScreenSize = screenSize;
    return true;
}

void QrxSafeAreaFitter::OnCreate() {
    if (!target) target = Owner().Get<ui::Box>();
}

void QrxSafeAreaFitter::ApplyScreen() {
    Apply(Screen::SafeArea(), Screen::Size());
}

void QrxSafeAreaFitter::Apply(const Rect& safeArea, Vec2 screenSize) {
    // Setting anchors can resize the watched box and call back into this method; `applying` turns
    // that nested call away. Sizes of zero are refused before they are divided by or stored.
    if (applying || !target || screenSize.x <= 0.0f || screenSize.y <= 0.0f) return;
    if (!StoreIfNew(safeArea, screenSize)) return;
    applying = true;
    // On a screen 2000 wide, a safe area from 100 to 1900 gives x anchors of 0.05 and 0.95. The
    // zero offsets then make the box's edges meet them.
    target->SetAnchors(safeArea.Min() / screenSize, safeArea.Max() / screenSize);
    target->SetOffsets(Vec2(0.0f), Vec2(0.0f));
    applying = false;
}

void QrxSafeAreaAnchorLayout::ApplyScreen() {
    ApplySafeArea(Screen::SafeArea(), Screen::Size());
}

void QrxSafeAreaAnchorLayout::ApplySafeArea(const Rect& safeArea, Vec2 screenSize) {
    if (applying || screenSize.x <= 0.0f || screenSize.y <= 0.0f) return;
    // The designed layout is read before it is first changed, and read whole again when the list
    // has grown or shrunk: anchors of the targets that stayed are then squeezed already.
    if (originalMin.size() != targets.size() || originalMax.size() != targets.size()) {
        // Full-stretch values fill the places of null targets, so indices keep matching `targets`.
        originalMin.assign(targets.size(), Vec2(0.0f));
        originalMax.assign(targets.size(), Vec2(1.0f));
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (!targets[i]) continue;
            originalMin[i] = targets[i]->AnchorMin();
            originalMax[i] = targets[i]->AnchorMax();
        }
    }
    if (!StoreIfNew(safeArea, screenSize)) return;
    applying = true;
    const Vec2 left = safeArea.Min() / screenSize, span = safeArea.Size() / screenSize;
    // Starts from the designed anchors, so repeated changes do not add up. With a left of 0.05 and
    // a span of 0.9, anchor 0 becomes 0.05 and 0.5 stays 0.5.
    const auto squeeze = [&](Vec2 anchor) { return left + span * glm::clamp(anchor, 0.0f, 1.0f); };
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (targets[i]) targets[i]->SetAnchors(squeeze(originalMin[i]), squeeze(originalMax[i]));
    }
    applying = false;
}

}  // namespace QRX::Multiplayer
