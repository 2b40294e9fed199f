/*
 * Handles the input side of the upgrade shop: binding a car, choosing a part and stage, fitting or
 * buying it, and unlocking it by ad. Bind sets the car, template and profile that the other
 * methods rely on, and without them Fit and WatchReward do nothing. Results reach the car through
 * VehicleUpgradeTuning and are then saved. An ad's outcome travels in a request of its own, while
 * rewardPending blocks fitting and further ads until it closes.
 */
#include "tuning/upgrades/vehicle_upgrade_panel.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "localization/ui_localization.h"
#include "player_data/user_data_service.h"
#include "shell/ads/ads_manager.h"
#include "tuning/upgrades/vehicle_upgrade_progress.h"
#include "vehicle_sim/car/car_controller.h"

using namespace engine;
using QRX::Localization::QrxUiLocalization;
using QRX::UserData::UserDataDocument;
using QRX::UserData::UserDataService;

namespace Tarmavion {
namespace {

using Result = VehicleUpgradeProgress::Result;

/// Everything that a rewarded ad was started for, so that the reward goes there whatever the
/// player chooses while it runs.
struct RewardRequest {
    std::string carId;
    int part = 0, stage = 0;
    // May be gone by the time the reward arrives; the unlock is then still recorded, just not
    // applied to a car.
    Ref<Traxvel_CarControllerV3> car;
    const Traxvel_CarControllerV3* stock = nullptr;
    // Compared by address only, to tell whether the same player data is still current.
    const UserDataDocument* document = nullptr;
    // Lets a reward callback that runs twice pay out once.
    bool consumed = false;
};

// The profile is looked up again by id, so no pointer into the player data has to outlast the ad.
void CompleteReward(RewardRequest& request) {
    if (request.consumed || request.document != &UserDataService::Current()) return;
    request.consumed = true;
    auto& tuning = UserDataService::GetOrCreateVehicleProfile(request.carId).tuning;
    const Result result =
        VehicleUpgradeProgress::CompleteReward(&tuning.upgrades, request.part, request.stage);
    // Mere progress towards a stage changes nothing on the car, but is saved below like an unlock.
    if (result == Result::RewardUnlocked && request.car)
        VehicleUpgradeTuning::Apply(request.car.Get(), request.stock, tuning.upgrades,
                                    tuning.powertrain);
    if (result == Result::RewardProgress || result == Result::RewardUnlocked)
        UserDataService::SavePrivateProgress();
}

}  // namespace

// These subscriptions are made once and, unlike the notices, are not cleared on disable. A missing
// button is skipped without shifting the indices of the others.
void VehicleUpgradePanel::OnCreate() {
    for (int index = 0; index < std::ssize(categories); ++index) {
        if (const Ref<ui::Button>& button = categories[index].button)
            wiring += button->clicked.Subscribe([this, index] { SelectPart(index); });
    }
    for (int stage = 0; stage < std::ssize(stages); ++stage) {
        if (const Ref<ui::Button>& button = stages[stage].button)
            wiring += button->clicked.Subscribe([this, stage] {
                selectedLevel = stage;
                Refresh();
            });
    }
    if (action) wiring += action->clicked.Subscribe([this] { Fit(); });
    if (rewardAction) wiring += rewardAction->clicked.Subscribe([this] { WatchReward(); });
}

void VehicleUpgradePanel::OnEnable() {
    notices += UserDataService::Changed.Subscribe([this](UserDataDocument&) {
        // The profile pointer belongs to the player data, so it is fetched afresh whenever that
        // data changes.
        if (!vehicleId.empty()) profile = &UserDataService::GetOrCreateVehicleProfile(vehicleId);
        Refresh();
    });
    notices += QrxUiLocalization::LanguageChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

void VehicleUpgradePanel::OnDisable() {
    notices.Clear();
}

// Both car and template are needed for a profile; otherwise the id stays empty and later data
// notices fetch none.
void VehicleUpgradePanel::Bind(Traxvel_CarControllerV3* car, const Traxvel_CarControllerV3* stock) {
    vehicle = car ? Ref(*car) : Ref<Traxvel_CarControllerV3>();
    factory = stock;
    profile = nullptr;
    vehicleId.clear();
    if (car && stock) {
        vehicleId = UserDataService::ResolveVehicleId(&car->Owner(), -1);
        profile = &UserDataService::GetOrCreateVehicleProfile(vehicleId);
    }
    maximumStats.reset();
    // The figures with each part at its highest stage depend on the template alone, so they exist
    // even when no car is bound.
    if (stock) {
        QRX::UserData::UserDataVehicleUpgrades best{.version = 1};
        best.owned.fill(Upgrades::MaxLevel);
        best.installed.fill(Upgrades::MaxLevel);
        maximumStats = VehicleUpgradeTuning::Calculate(*stock, best);
    }
    // Keeps the chosen part but moves the selection to the stage installed on the new car.
    SelectPart(part);
}

void VehicleUpgradePanel::SelectPart(int index) {
    rewardMessageKey.reset();
    part = index;
    selectedLevel = profile ? profile->tuning.upgrades.installed[part] : 0;
    Refresh();
    if (scroll) {
        scroll->StopMotion();
        // Stages 0 to 2 show the start of the row, and 3 upwards the end.
        scroll->SetHorizontalPosition(selectedLevel < 3 ? 0.0f : 1.0f);
    }
}

void VehicleUpgradePanel::Fit() {
    if (rewardPending || !profile || !vehicle) return;
    auto& tuning = profile->tuning;
    const Result result = VehicleUpgradeProgress::Fit(&UserDataService::Current().privateData,
                                                      &tuning.upgrades, part, selectedLevel);
    // The car is changed before saving, so the refresh that the save sets off already sees the new
    // tuning.
    if (result == Result::Purchased || result == Result::Installed) {
        VehicleUpgradeTuning::Apply(vehicle.Get(), factory, tuning.upgrades, tuning.powertrain);
        UserDataService::SavePrivateProgress();  // its notice refreshes the screen
    } else if (result != Result::AlreadyInstalled) {
        Refresh();
    }
}

void VehicleUpgradePanel::WatchReward() {
    if (rewardPending || !profile || !vehicle || !factory) return;
    // Stages unlock in order: with 2 owned, only stage 3 qualifies. Once the highest is owned,
    // next exceeds MaxLevel and nothing does.
    const int next = profile->tuning.upgrades.owned[part] + 1;
    if (selectedLevel < 1 || selectedLevel > Upgrades::MaxLevel || selectedLevel != next) return;

    auto request = std::make_shared<RewardRequest>(
        RewardRequest{.carId = UserDataService::ResolveVehicleId(&vehicle->Owner(), -1),
                      .part = part,
                      .stage = selectedLevel,
                      .car = vehicle,
                      .stock = factory,
                      .document = &UserDataService::Current()});
    rewardMessageKey.reset();
    // Set before the ad is requested, so that a close callback arriving during that call is not
    // overwritten.
    rewardPending = true;
    Refresh();

    // The panel may be destroyed while the ad runs, hence the Ref. On a disabled panel the flag is
    // still cleared, but drawing waits for OnEnable.
    const auto closed = [self = Ref(*this)] {
        if (!self) return;
        self->rewardPending = false;
        if (self->ActiveAndEnabled()) self->Refresh();
    };
    // The reward callback holds the request and not the panel, so closing the shop does not lose
    // the reward.
    if (AdsManager::TryShowRewardedAd([request] { CompleteReward(*request); }, closed)) return;
    rewardPending = false;
    // Stays until a part is selected or another ad is attempted.
    rewardMessageKey = "garage.ad_unavailable";
    Refresh();
}

}  // namespace Tarmavion
