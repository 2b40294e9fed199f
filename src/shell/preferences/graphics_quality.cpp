/*
 * Picks, applies and shows the graphics quality level. Every level goes through
 * GraphicsQualityPolicy, which limits it to what the device offers, and the level really in force
 * is what gets saved and shown. A level set for this run only is held beside the saved one and
 * wins over it until a button is pressed.
 */
#include "shell/preferences/graphics_quality.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/input/device.h"
#include "engine/render/quality.h"
#include "engine/scene/per_run.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/label.h"
#include "player_data/user_data_service.h"

namespace Tarmavion {

using namespace engine;
using QRX::UserData::UserDataService;

namespace {

constexpr Color SelectedLabelColor{0.08f, 0.09f, 0.11f, 1.0f};
constexpr float HighlightGain = 1.1f;

// Kept for one run and never stored. While it is empty, the saved level counts.
struct UnsavedQuality {
    std::optional<int> level;
};

/// The button's parent where that is one row of a list, else the button itself.
Object& OptionRowOf(const ui::Button& button) {
    Object* parent = button.Owner().Parent();
    // A list row is recognised by its own parent having a layout. Hiding the row rather than the
    // button takes along whatever else stands in it.
    const bool isListRow = parent && parent->Parent() && parent->Parent()->Get<ui::Layout>();
    return isListRow ? *parent : button.Owner();
}

}  // namespace

int GraphicsQualityPolicy::MaxLevel() {
    return Device::Current().isMobile ? MobileMaxLevel : Quality::LevelCount - 1;
}

int GraphicsQualityPolicy::Clamp(int level) {
    // The engine's function has to be named in full, since a plain Clamp would mean this method.
    // On a phone, level 4 becomes 2.
    return engine::Clamp(level, LowLevel, MaxLevel());
}

int GraphicsQualityPolicy::Apply(int level) {
    Quality::SetLevel(Clamp(level));
    return Quality::Level();
}

void GraphicsQualityButtons::ApplySavedQualityBeforeSceneLoad() {
    // With nothing saved, the level already in force is kept, subject to the device's limit.
    const int saved = UserDataService::GetLocalInt(QualityPreferenceKey, Quality::Level());
    GraphicsQualityPolicy::Apply(PerRun<UnsavedQuality>().level.value_or(saved));
}

void GraphicsQualityButtons::UseForThisRun(int level) {
    PerRun<UnsavedQuality>().level = GraphicsQualityPolicy::Apply(level);
}

void GraphicsQualityButtons::SetGraphicsQuality(int level) {
    PerRun<UnsavedQuality>().level.reset();
    const int applied = GraphicsQualityPolicy::Apply(level);
    // Saves the level applied, not the one asked for: a request for 4 on a phone stores 2.
    UserDataService::SetLocalInt(QualityPreferenceKey, applied, true);
    UserDataService::SaveNow();
    ShowLevel(applied);
    LogInfo("Graphics quality set to: {}", Quality::Current().name);
}

void GraphicsQualityButtons::OnStart() {
    const std::array buttons = Buttons();
    for (int level = 0; level < std::ssize(buttons); ++level) {
        ui::Button* button = buttons[level];
        if (!button) continue;
        if (GraphicsQualityPolicy::IsAllowed(level)) {
            clicks += button->clicked.Subscribe([this, level] { SetGraphicsQuality(level); });
        } else {
            OptionRowOf(*button).SetActive(false);
        }
    }
    ApplySavedQualityBeforeSceneLoad();
    ShowLevel(Quality::Level());
}

std::array<ui::Button*, 5> GraphicsQualityButtons::Buttons() const {
    return {lowButton.Get(), mediumButton.Get(), highButton.Get(), ultraButton.Get(),
            extremeButton.Get()};
}

void GraphicsQualityButtons::ShowLevel(int applied) {
    const std::array buttons = Buttons();
    for (int level = 0; level < std::ssize(buttons); ++level) {
        if (!buttons[level]) continue;
        ui::ColorBlock& colors = buttons[level]->colors;
        // A button that merely has the focus looks the same as at rest, so only the level in force
        // stands out.
        colors.normal = colors.selected = level == applied ? selectedColor : defaultColor;
        colors.highlighted = colors.normal * HighlightGain;
    }
    for (int level = 0; level < std::ssize(qualityLabels); ++level) {
        if (ui::Label* label = qualityLabels[level].Get()) {
            label->color = level == applied ? SelectedLabelColor : Colors::White;
        }
    }
}

}  // namespace Tarmavion
