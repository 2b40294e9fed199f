#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"
#include "tuning/upgrades/vehicle_upgrade_tuning.h"

namespace QRX::UserData {
struct UserDataDocument;
struct UserDataVehicleProfile;
}  // namespace QRX::UserData

namespace Tarmavion {

class Traxvel_CarControllerV3;
class VehicleUpgradeIcon;

/// The upgrade shop: seven parts, a card for each stage of the chosen one, the car's figures now
/// and with the chosen stage, and a button that fits an owned stage for nothing or buys the next
/// one; a second one unlocks it with rewarded ads.
class VehicleUpgradePanel final : public engine::Component,
                                  public QRX::Localization::IQrxLocalizationOwner {
public:
    enum class Stat { Speed, Engine, Brakes, Control };

    /// One part's button, in `VehicleUpgradePart` order.
    struct Category {
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::ui::Label> label, progress;
        engine::Ref<VehicleUpgradeIcon> icon;
    };
    /// One stage's card; the first is stock.
    struct Stage {
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::Object> outline;  ///< on the chosen card
        engine::Ref<engine::ui::Label> title, status, price;
        engine::Ref<VehicleUpgradeIcon> icon;  ///< the chosen part's
    };
    struct StatRow {
        Stat stat = Stat::Speed;
        engine::Ref<engine::ui::Label> label, value;
        engine::Ref<engine::ui::Image> fill;         ///< the smaller of now and the preview
        engine::Ref<engine::ui::Image> previewFill;  ///< optional: the larger
    };

    static constexpr engine::Color Improvement = engine::Color::Bytes(140, 207, 132);
    static constexpr engine::Color Reduction = engine::Color::Bytes(224, 148, 128);
    static constexpr engine::Color LockedCard{0.115f, 0.115f, 0.115f, 0.8f};
    static constexpr std::string_view InstalledIcon =
        "<size=160%><sprite=\"UpgradeInstalled\" name=\"icon\" tint=1></size>";
    static constexpr std::string_view LockedIcon =
        "<size=160%><sprite=\"UpgradeLocked\" name=\"icon\" tint=1></size>";
    /// The action's caption on the stage that is fitted.
    static constexpr std::string_view InstalledAction =
        "<color=#8CCF84><size=160%><sprite=\"UpgradeInstalled\" name=\"icon\" "
        "tint=1></size></color>";

    std::vector<Category> categories;
    std::vector<Stage> stages;
    std::vector<StatRow> statsRows;
    engine::Ref<engine::ui::Label> balance, requirement, actionLabel, rewardLabel;
    engine::Ref<engine::ui::Button> action, rewardAction;  ///< the second is optional
    engine::Ref<engine::ui::ScrollView> scroll;            ///< of the stage cards

    /// The car being tuned, null for one that someone else drives, and its roster template.
    void Bind(Traxvel_CarControllerV3* car, const Traxvel_CarControllerV3* stock);
    void SelectPart(int index);
    void Refresh();
    void WatchReward();
    void Fit();

    /// What a stage gives, as its card says.
    static std::string Effect(int part, int stage);

private:
    using Stats = VehicleUpgradeTuning::Stats;
    using Upgrades = VehicleUpgradeTuning::Upgrades;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // vehicle_upgrade_panel_display.cpp
    bool Ready() const;
    void RefreshCategories();
    void RefreshStages(int owned, int installed);
    void RefreshAction(int owned, int installed);
    void RefreshReward(int owned);
    void RefreshStats();
    std::string StageName(int stage) const;

    engine::Ref<Traxvel_CarControllerV3> vehicle;
    const Traxvel_CarControllerV3* factory = nullptr;
    QRX::UserData::UserDataVehicleProfile* profile = nullptr;
    std::string vehicleId;
    int part = 0;
    int selectedLevel = 0;
    bool rewardPending = false;
    std::optional<std::string> rewardMessageKey;
    std::optional<Stats> maximumStats;
    engine::Subscriptions wiring, notices;
};

}  // namespace Tarmavion
