#include "vehicle_views/hud/safe_area_layout.h"

#include "engine/input/screen.h"

using namespace engine;

namespace QRX::Multiplayer {

void QrxSafeAreaAnchorLayout::OnEnable() {
    const auto apply = [this] { ApplySafeArea(Screen::SafeArea(), Screen::Size()); };
    resizes = Screen::OnResized().Subscribe(apply);
    apply();
}

void QrxSafeAreaAnchorLayout::ApplySafeArea(const Rect& safeArea, Vec2 screenSize) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return;
    const auto squeeze = [&](Vec2 anchor) {
        return (safeArea.Min() + safeArea.Size() * glm::clamp(anchor, 0.0f, 1.0f)) / screenSize;
    };
    for (std::size_t i = 0; i < targets.size(); ++i) {
        ui::Box* target = targets[i].Get();
        // Only newcomers are read: the others' anchors are squeezed already.
        if (i == originalMin.size()) {
            originalMin.push_back(target ? target->AnchorMin() : Vec2(0.0f));
            originalMax.push_back(target ? target->AnchorMax() : Vec2(1.0f));
        }
        if (target) target->SetAnchors(squeeze(originalMin[i]), squeeze(originalMax[i]));
    }
}

}  // namespace QRX::Multiplayer
