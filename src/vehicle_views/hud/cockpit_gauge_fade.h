#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

/// Fades the screen's gauges out while the player looks from the driver's seat, where the car's
/// own dials and screen show the same and the gauges would cover them.
class CockpitGaugeFade final : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> group;  ///< its own when unset
    float fadeSeconds = 0.2f;                    ///< of real time

private:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace Tarmavion
