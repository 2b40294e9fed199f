#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/ui/ui_fwd.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/core/settings.h"

namespace Tarmavion {

class Traxvel_DashboardInputs;

/// Writes the labels and lights the lamps of the on-screen dashboard, from the
/// `Traxvel_DashboardInputs` beside it. Every reference is optional.
class Traxvel_UIDashboardDisplay final : public PlayerDashboard {
public:
    static constexpr engine::Color WarningOffTint{0.1f, 0.0f, 0.0f};
    static constexpr engine::Color IndicatorOnTint{1.0f, 0.5f, 0.0f};
    static constexpr engine::Color IndicatorOffTint{0.5f, 0.25f, 0.0f};

    engine::Ref<Traxvel_CarControllerV3> vehicle;
    bool autoAssignVehicle = true;

    engine::Ref<engine::Object> controllerButtons, gauges, customizationMenu;
    engine::Ref<engine::ui::Label> RPMLabel, KMHLabel, GearLabel, recordingLabel;
    engine::Ref<engine::ui::Image> ABS, ESP, Park, Headlights, leftIndicator, rightIndicator;
    engine::Ref<engine::ui::Image> heatIndicator, fuelIndicator, rpmIndicator;
    engine::Ref<engine::ui::DropDown> mobileControllersDropdown;
    engine::Color color_On{1.0f, 0.92156863f, 0.015686275f};
    engine::Color color_Off = engine::Colors::White;

    void AssignDisplayType(DisplayType type) override { displayType = type; }

private:
    /// What the labels show, so that they are written only when it changes.
    struct Shown {
        std::optional<int> rpm, speed, gear;
        std::optional<Traxvel_Settings::Units> units;
        std::optional<Traxvel_SceneManager::RecordMode> recordMode;
    };

    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void WriteNumbers();
    void WriteRecordMode();
    void LightLamps() const;

    engine::Ref<Traxvel_DashboardInputs> inputs;
    std::optional<DisplayType> prevAppliedDisplayType;
    Shown shown;
};

}  // namespace Tarmavion
