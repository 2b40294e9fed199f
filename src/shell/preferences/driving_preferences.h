#pragma once

#include <array>
#include <span>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

/// The base of a choice made in a drop-down, whose options it keeps in the player's language.
class DropDownPreference : public engine::Component {
public:
    engine::Ref<engine::ui::DropDown> dropdown;  ///< when unset, that of its own object

protected:
    explicit DropDownPreference(std::span<const char* const> phraseKeys) : phraseKeys(phraseKeys) {}

    /// Shows and applies the option; from then on applies the player's and saves it under `key`.
    void Follow(const char* key, int option, void (*apply)(int option));

private:
    void OnEnable() override;
    void OnDisable() override { languageChanges.Reset(); }
    void WriteLabels();

    std::span<const char* const> phraseKeys;
    engine::Subscription languageChanges, choices;
};

/// Ties the handling preset to a drop-down.
class DrivingModePreference final : public DropDownPreference {
public:
    static constexpr const char* PreferenceKey = "TraxvelDrivingBehavior";
    static constexpr int DriftBehaviorIndex = 0, RacingBehaviorIndex = 1;
    static constexpr std::array BehaviorPhraseKeys{"Drift", "Racing"};

    DrivingModePreference() : DropDownPreference(BehaviorPhraseKeys) {}

    static void ApplySavedBehaviorBeforeSceneLoad();

private:
    void OnStart() override;
};

/// Ties the touch-control scheme to a drop-down.
class MobileControllerPreference final : public DropDownPreference {
public:
    static constexpr const char* PreferenceKey = "MobileController";
    static constexpr std::array ControllerPhraseKeys{"UI Buttons", "Accelerometer",
                                                     "Steering Wheel", "Joystick"};

    MobileControllerPreference() : DropDownPreference(ControllerPhraseKeys) {}

    static void ApplySavedControllerBeforeSceneLoad();

private:
    void OnStart() override;
};

}  // namespace Tarmavion
