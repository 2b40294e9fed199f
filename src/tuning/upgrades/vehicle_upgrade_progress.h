#pragma once

#include <array>

#include "player_data/document/user_data_document.h"

namespace Tarmavion {

/// What each upgrade stage costs, and whether the player may fit, buy or unlock it: by coins, or
/// by two whole rewarded ads. Every operation first repairs the record that it is given; nothing
/// here saves.
struct VehicleUpgradeProgress {
    using Upgrades = QRX::UserData::UserDataVehicleUpgrades;
    using Wallet = QRX::UserData::UserDataPrivateData;

    enum class Result {
        Purchased,
        Installed,
        AlreadyInstalled,
        PreviousRequired,
        InsufficientCoins,
        Invalid,
        RewardProgress,
        RewardUnlocked,
    };

    /// Coins by stage, 0 being stock, before the part's share.
    static constexpr std::array<int, 6> Prices{0, 1800, 4800, 11000, 24000, 48000};
    /// Percent of the stage's price, by part.
    static constexpr std::array<int, 7> PricePercent{150, 80, 130, 70, 80, 100, 100};

    /// 0 for a part or a stage that cannot be bought.
    static int Price(int part, int stage);
    /// Fits an owned stage for nothing, or buys the next one.
    static Result Fit(Wallet* wallet, Upgrades* state, int part, int stage);
    /// The ads already watched toward a stage: only the next one counts them.
    static int RewardProgress(Upgrades* state, int part, int stage);
    /// Counts one whole ad toward the next stage; the second unlocks and fits it.
    static Result CompleteReward(Upgrades* state, int part, int stage);
};

}  // namespace Tarmavion
