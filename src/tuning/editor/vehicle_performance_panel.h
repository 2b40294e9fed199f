#pragma once

#include <array>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"
#include "player_data/document/vehicle_profile.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;
class VehiclePerformanceGraph;
class VehicleUpgradePanel;

/// The garage's engine and gearbox screen: sliders for the torque, revs, inertia, final drive,
/// shifting and each gear's ratio of the car on show, the torque and power chart against the
/// factory's, and each gear's speed. Every change reaches the car at once and is saved for it.
///
/// With an upgrade shop the shop takes the engine page's place: the engine then follows the
/// upgrade stages, and only the gearbox is edited here.
class VehiclePerformancePanel final : public engine::Component,
                                      public QRX::Localization::IQrxLocalizationOwner {
public:
    /// One row of the editor.
    struct Control {
        std::string key;     ///< "torque", "peak", "redline", "inertia", "final", "shift",
                             ///< "delay" or "gear"
        int gearIndex = -1;  ///< from 0, for a "gear" row
        engine::Ref<engine::ui::Slider> slider;
        engine::Ref<engine::ui::Label> value;
        engine::Ref<engine::Object> row;
        engine::Ref<engine::ui::Label> label;
        engine::Ref<engine::ui::Button> minus, plus;
        engine::Ref<engine::ui::Label> speedValue;  ///< optional: the gear's speed
        engine::Ref<engine::ui::Image> speedFill;   ///< optional: the same as a bar
        int displayedSpeed = INT_MIN;               ///< -1 while the dash is shown
    };

    engine::Ref<engine::Object> categoryMenu;  ///< shown again once the panel closes
    engine::Ref<engine::Object> enginePage, gearboxPage;
    engine::Ref<engine::ui::Button> engineTab, gearboxTab;
    engine::Ref<engine::ui::Label> engineTabLabel, gearboxTabLabel;  ///< else the tabs' own
    engine::Ref<engine::ui::Button> resetEngine, resetGearbox, resetAll, back;
    engine::Ref<engine::ui::Label> vehicleTitle;
    engine::Ref<engine::ui::Label> output;       ///< the peak figures
    engine::Ref<engine::ui::Label> powerOutput;  ///< optional: the peak power on its own
    engine::Ref<engine::ui::Label> gearSpeeds, chartScale;
    engine::Ref<VehiclePerformanceGraph> graph;
    engine::Ref<engine::Object> graphLegend, gearHeading;
    engine::ui::SpritePtr normalTabSprite, selectedTabSprite;
    std::vector<Control> controls;
    engine::Ref<VehicleUpgradePanel> upgrades;  ///< optional
    engine::Ref<engine::Object> settingsCard, indicatorsCard;
    bool compactGearbox = false;  ///< gear rows labelled "#1", and shown for missing gears
    engine::Ref<engine::ui::ScrollView> gearboxScroll;  ///< optional

    void ResetEngine() { Reset(true, false); }
    void ResetGearbox() { Reset(false, true); }
    void ResetAll() { Reset(true, true); }
    void Close();

    /// The car being tuned, or null.
    Traxvel_CarControllerV3* Vehicle() const;

private:
    enum class Page { Engine, Gearbox };

    // vehicle_performance_panel.cpp
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Bind(Traxvel_CarControllerV3* car);
    void SelectPage(Page page);
    void Nudge(Control& control, float direction);
    void Change(Control& control, float input);
    void ApplyUpgrades();
    void Persist();
    void Flush();
    void Reset(bool engine, bool transmission);
    QRX::UserData::UserDataPowertrainTuning CaptureWorking() const;

    // vehicle_performance_panel_display.cpp
    void RefreshLanguage();
    void Refresh();
    void RefreshRow(Control& control, bool available);
    void RefreshSpeed(Control& control, bool available);
    void RefreshTexts();
    void RefreshGearList();
    bool Available() const;

    engine::Ref<Traxvel_CarControllerV3> vehicle;
    const Traxvel_CarControllerV3* factory = nullptr;
    QRX::UserData::UserDataPowertrainTuning working;
    engine::SharedCurve stockCurve;
    std::optional<QRX::UserData::UserDataPowertrainTuning> factorySettings;
    std::string vehicleId;
    bool dirty = false;
    bool synchronizing = false;
    std::string indicatorsText;  ///< reused for the gear list
    engine::Subscriptions wiring, notices;
};

}  // namespace Tarmavion
