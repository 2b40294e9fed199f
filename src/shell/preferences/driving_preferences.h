#pragma once

#include <array>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

/// Ties the handling preset to a drop-down.
class DrivingModePreference final : public engine::Component {
public:
    static constexpr const char* PreferenceKey = "TraxvelDrivingBehavior";
    static constexpr int DriftBehaviorIndex = 0, RacingBehaviorIndex = 1;

    engine::Ref<engine::ui::DropDown> behaviorDropdown;  ///< when unset, that of its own object

    static void ApplySavedBehaviorBeforeSceneLoad();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override { languageChanges.Reset(); }
    void WriteLabels();

    engine::Subscription languageChanges, choices;
};

/// Ties the touch-control scheme to a drop-down.
class MobileControllerPreference final : public engine::Component {
public:
    static constexpr const char* PreferenceKey = "MobileController";
    static constexpr std::array ControllerPhraseKeys{"UI Buttons", "Accelerometer",
                                                     "Steering Wheel", "Joystick"};

    engine::Ref<engine::ui::DropDown> controllerDropdown;  ///< when unset, that of its own object

    static void ApplySavedControllerBeforeSceneLoad();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override { languageChanges.Reset(); }
    void WriteLabels();

    engine::Subscription languageChanges, choices;
};

}  // namespace Tarmavion
