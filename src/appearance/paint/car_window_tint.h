#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Label;
class Slider;
}  // namespace engine::ui

namespace Tarmavion {

/// Darkens one car's windows with transparent copies of their materials of its own, and keeps the
/// tint in the player document.
class CarWindowTint final : public engine::Component {
public:
    /// After set-up, each entry is this car's own copy.
    std::vector<engine::MaterialPtr> windowMaterials;
    float transparency = 0.0f;  ///< 0 the lightest tint, 1 the darkest
    float minAlpha = 0.5f;      ///< the windows' alpha at tint 0
    float maxAlpha = 0.99f;     ///< at tint 1
    std::string carID;
    std::string legacyKey;  ///< where older versions kept the tint

    /// Kept within 0..1, shown and saved.
    void SetTransparency(float value) { SetTransparency(value, true); }
    /// Another player's tint: shown, never saved. A value that is not a number is ignored.
    void SetTransparencyFromProfile(float value);
    /// What this kind of car comes with, for another player who has set no tint of his own.
    float StockTransparency() const { return stockTransparency; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void SetTransparency(float value, bool persist);
    void SetupMaterials();
    void ApplyTint();

    std::vector<engine::MaterialPtr> instancedMaterials;
    bool materialsReady = false;
    float stockTransparency = 0.0f;
};

/// A bare slider that tints the first car it finds, with the share of light let through.
class SimpleTintUI final : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> transparencySlider;
    engine::Ref<engine::ui::Label> percentText;
    engine::Ref<CarWindowTint> currentCar;

    /// "100%" at tint 0, "0%" at tint 1.
    static std::string PercentText(float transparency);

private:
    void OnStart() override;
    void OnFrame() override;

    void FindCar();
    void UpdateTint(float value);
    void ShowPercent();

    engine::Subscription sliderChanged;
};

}  // namespace Tarmavion
