#pragma once

#include <array>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

/// Which quality levels this device offers.
class GraphicsQualityPolicy {
public:
    static constexpr int LowLevel = 0, MediumLevel = 1, HighLevel = 2, UltraLevel = 3;
    static constexpr int MobileMaxLevel = HighLevel;

    static int MaxLevel();
    static int Clamp(int level);
    static bool IsAllowed(int level) { return level == Clamp(level); }
    /// Switches to the nearest level on offer and gives it. Saves nothing.
    static int Apply(int level);
};

/// A button for each quality level: applies and saves the one that is pressed.
class GraphicsQualityButtons final : public engine::Component {
public:
    static constexpr const char* QualityPreferenceKey = "GraphicsQuality";

    /// Each may be absent. One for a level that is not on offer is hidden.
    engine::Ref<engine::ui::Button> lowButton, mediumButton, highButton, ultraButton, extremeButton;
    std::vector<engine::Ref<engine::ui::Label>> qualityLabels;  ///< by level
    engine::Color selectedColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color defaultColor = engine::Colors::White;

    static void ApplySavedQualityBeforeSceneLoad();
    /// Applies a level that stands in for the saved one until the player picks another.
    static void UseForThisRun(int level);
    void SetGraphicsQuality(int level);

private:
    void OnStart() override;
    std::array<engine::ui::Button*, 5> Buttons() const;
    void ShowLevel(int applied);

    engine::Subscriptions clicks;
};

}  // namespace Tarmavion
