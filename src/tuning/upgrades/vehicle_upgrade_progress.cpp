/*
 * Decides whether a stage may be fitted, bought or unlocked, and writes the outcome into the
 * records passed in. Both ways to a new stage, Fit with coins and CompleteReward with ads, accept
 * only the one right after the highest owned, then install it at once and clear the ad count.
 * Refusals return before any coins, stages or ad counts are changed, apart from the repair of the
 * record.
 */
#include "tuning/upgrades/vehicle_upgrade_progress.h"

#include "player_data/wallet.h"

namespace Tarmavion {
namespace {

using Upgrades = VehicleUpgradeProgress::Upgrades;

bool IsPart(int part) {
    return part >= 0 && part < Upgrades::PartCount;
}

bool IsPaidStage(int stage) {
    return stage >= 1 && stage <= Upgrades::MaxLevel;
}

}  // namespace

int VehicleUpgradeProgress::Price(int part, int stage) {
    if (!IsPart(part) || !IsPaidStage(stage)) return 0;
    // Multiplying first keeps the whole-number division exact: engine stage 3 costs 11000 * 150 /
    // 100 = 16500.
    return Prices[stage] * PricePercent[part] / 100;
}

VehicleUpgradeProgress::Result VehicleUpgradeProgress::Fit(Wallet* wallet, Upgrades* state,
                                                           int part, int stage) {
    if (!wallet || !state || !IsPart(part) || stage < 0 || stage > Upgrades::MaxLevel)
        return Result::Invalid;
    state->Sanitize();
    if (stage == state->installed[part]) return Result::AlreadyInstalled;
    // Covers going back as well: any lower stage, stock included, is fitted free and ownership
    // stays.
    if (state->owned[part] >= stage) {
        state->installed[part] = stage;
        return Result::Installed;
    }
    if (stage != state->owned[part] + 1) return Result::PreviousRequired;

    const std::int64_t balance = Garage::GarageVehicleAccess::Balance(*wallet);
    const int price = Price(part, stage);
    if (balance < price) return Result::InsufficientCoins;
    wallet->currencies[std::string(Garage::GarageVehicleAccess::Currency)] = balance - price;
    state->installed[part] = state->owned[part] = stage;
    // Ads already watched counted toward the stage just bought and must not carry over to the one
    // after.
    state->rewarded[part] = 0;
    state->version = 1;
    return Result::Purchased;
}

int VehicleUpgradeProgress::RewardProgress(Upgrades* state, int part, int stage) {
    if (!state || !IsPart(part) || !IsPaidStage(stage)) return 0;
    state->Sanitize();
    return stage == state->owned[part] + 1 ? state->rewarded[part] : 0;
}

VehicleUpgradeProgress::Result VehicleUpgradeProgress::CompleteReward(Upgrades* state, int part,
                                                                      int stage) {
    if (!state || !IsPart(part) || !IsPaidStage(stage)) return Result::Invalid;
    state->Sanitize();
    if (state->owned[part] >= stage) return Result::AlreadyInstalled;
    if (stage != state->owned[part] + 1) return Result::PreviousRequired;

    state->version = 1;
    if (++state->rewarded[part] < Upgrades::RewardedAdsRequired) return Result::RewardProgress;
    state->installed[part] = state->owned[part] = stage;
    state->rewarded[part] = 0;
    return Result::RewardUnlocked;
}

}  // namespace Tarmavion
