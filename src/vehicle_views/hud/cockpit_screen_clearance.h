#pragma once

#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace engine {
class Renderer;
}

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Lets the car's own dashboard screen show through the touch controls that cover it while the
/// player looks from the driver's seat, where the screen carries the speed and gear that the faded
/// gauges no longer do. The controls stay where the thumbs know them, and keep working.
class CockpitScreenClearance final : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::CanvasGroup>> controls;
    float seeThrough = 0.15f;  ///< the alpha of a control over the screen
    float fadeSeconds = 0.2f;  ///< of real time

private:
    void OnFrame() override;
    void OnDisable() override;
    /// Where the followed car's screen stands in the picture, in pixels, while seen from its seat.
    std::optional<engine::Rect> ScreenInView();

    engine::Ref<const Traxvel_CarControllerV3> screenOf;
    engine::Ref<const engine::Renderer> screen;  ///< the face of `screenOf`'s dashboard screen
};

}  // namespace Tarmavion
