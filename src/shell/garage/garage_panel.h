#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"
#include "shell/garage/vehicle_catalog.h"
#include "vehicle_sim/car/car_setup.h"

namespace Tarmavion {
class SmartOrbitCamera;
class TarmavionDriveSessionController;
}  // namespace Tarmavion

namespace Tarmavion::Garage {

/// The garage screen: previews the roster's cars without saving, sells them for coins or ads, and
/// saves the one that is selected.
class GaragePanel final : public engine::Component,
                          public QRX::Localization::IQrxLocalizationOwner {
public:
    enum class Stat { Speed, PowerToWeight, Drivetrain, Gears, Weight, RevLimit };

    /// The card of one car.
    struct Entry {
        int index = 0;  ///< in the roster
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::Object> previewBorder, selectedCheck, lockIcon, priceRoot, rewardRoot;
        engine::Ref<engine::ui::Label> price, reward;
    };
    struct StatRow {
        Stat stat;
        engine::Ref<engine::ui::Label> label, value;
        engine::Ref<engine::ui::Image> fill;  ///< optional
    };

    engine::Ref<TarmavionDriveSessionController> driveSession;
    engine::Ref<engine::Object> mainMenu, tuningMenu;
    engine::Ref<SmartOrbitCamera> previewCamera;
    engine::Ref<engine::ui::Box> previewRegion;  ///< where on the screen the car is framed
    engine::Ref<engine::ui::ScrollView> statsScroll, carScroll;
    engine::Ref<engine::ui::Button> selectButton, tuningButton, rewardButton;
    engine::Ref<engine::ui::Button> previousButton, nextButton;  ///< page the cards
    engine::Ref<engine::ui::Label> selectLabel, rewardLabel, balanceLabel, message;
    std::vector<Entry> entries;
    std::vector<StatRow> rows;

    int PreviewIndex() const { return previewIndex; }
    void Preview(int index);
    /// Buying does not select: that takes a second press.
    void SelectOrBuy();
    void WatchReward();
    /// Leaves the garage with the saved car on show.
    void Close();
    void PreviousPage() { Page(-1.0f); }
    void NextPage() { Page(1.0f); }

    void OpenTuning();
    void OpenTuningFromMainMenu();
    void ReturnFromTuning();

private:
    struct StockStats {
        float speed = 0.0f, powerToWeight = 0.0f, weight = 0.0f, revLimit = 0.0f;
        int gears = 0;
        CarSetup::WheelType drive = CarSetup::WheelType::FWD;
    };

    // garage_panel.cpp
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void Page(float direction);
    void Tell(std::string key);
    const GarageVehicleCatalog::Offer* PreviewedOffer() const;
    bool OwnsPreviewed() const;

    // garage_panel_display.cpp
    void ReadStock();
    void RefreshTexts();
    void RefreshState();
    void RefreshButtons();
    void RefreshCard(const Entry& entry) const;
    static std::string ValueText(Stat stat, const StockStats& car);

    std::vector<StockStats> stock;  ///< by roster index
    float maxSpeed = 1.0f, maxPowerToWeight = 1.0f;
    int previewIndex = -1;
    bool resumePreview = false, rewardPending = false, returnToMainMenu = false;
    std::string messageKey;
    engine::Subscriptions clicks, notices;
};

}  // namespace Tarmavion::Garage
