#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

/// Keeps a label at a slider's value.
class Traxvel_UISliderTextReader final : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Label> valueText;
    float multiplier = 1.0f;
    int numbersAfter = 1;  ///< decimals at most

    void UpdateText();

private:
    void OnEnable() override;
    void OnDisable() override { changes.Reset(); }

    engine::Subscription changes;
};

/// Tints images of the dashboard with a colour mixed on three sliders. They keep their alpha.
class Traxvel_DashboardColors final : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Image>> huds;
    engine::Color hudColor = engine::Colors::White;
    engine::Ref<engine::ui::Slider> hudColor_R, hudColor_G, hudColor_B;

private:
    void OnStart() override;
    void OnFrame() override;
    bool HasSliders() const { return hudColor_R && hudColor_G && hudColor_B; }
};

}  // namespace Tarmavion
