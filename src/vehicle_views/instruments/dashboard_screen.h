#pragma once

#include <vector>

#include "vehicle_views/instruments/number_label.h"
#include "vehicle_views/lamps/cabin_lamps.h"

namespace Tarmavion {

/// Fades a dashboard's screen and its texts in as the engine starts, and out as it stops.
class DashboardScreenEffect final : public CarComponent {
public:
    std::vector<GlowingSlot> screenRenderers;
    engine::Color screenColor = engine::Colors::White;
    float emissionIntensity = 1.0f;
    engine::Ref<engine::ui::Graphic> screenUI;
    std::vector<engine::Ref<engine::ui::Label>> texts;
    engine::Color textColor = engine::Colors::White;
    float textBrightness = 1.0f;
    float fadeInDuration = 2.0f;  ///< seconds, and as long to fade out

private:
    void OnStart() override;
    void OnFrame() override;

    engine::Routine Fade(float goal);
    void Show(float brightness) const;

    bool engineRunning = false;
};

/// Writes the speed, and P, R or D, on a screen in the cockpit.
class DashboardSpeedDisplay3D final : public CarComponent {
public:
    NumberLabel speedText3D;
    engine::Ref<engine::ui::Label> gearText3D;

private:
    void OnStart() override { FindCar(); }
    void OnFrame() override;

    const char* lastGear = nullptr;  ///< one of the three letters, or none yet
};

}  // namespace Tarmavion
