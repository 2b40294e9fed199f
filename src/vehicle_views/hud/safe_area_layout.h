#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/ui/safe_area.h"

namespace QRX::Multiplayer {

/// Keeps one panel over the safe area. The toolkit does just that.
using QrxSafeAreaFitter = engine::ui::SafeArea;

/// Squeezes a layout that was designed for the whole screen into the safe area, by its anchors.
class QrxSafeAreaAnchorLayout final : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Box>> targets;

    void ApplySafeArea(const engine::Rect& safeArea, engine::Vec2 screenSize);

private:
    void OnEnable() override;
    void OnDisable() override { resizes.Reset(); }

    std::vector<engine::Vec2> originalMin, originalMax;  ///< the anchors as designed
    engine::Subscription resizes;
};

}  // namespace QRX::Multiplayer
