/*
 * Credits drift coins to the player data in whole tens and checks the returned amount against the
 * balance.
 */
#include "modes/drift/drift_reward_wallet.h"

#include <limits>

#include <gtest/gtest.h>
#include "player_data/wallet.h"

namespace Tarmavion::Drifting {
namespace {

using Garage::GarageVehicleAccess::Balance;

TEST(DriftRewardWalletTest, CreditsWholeTensUpToWhatTheBalanceHolds) {
    QRX::UserData::UserDataPrivateData data;
    // The 9 left over is dropped, not saved for the next credit.
    EXPECT_EQ(DriftRewardWallet::Credit(data, 259), 250);
    EXPECT_EQ(Balance(data), 250);
    EXPECT_EQ(DriftRewardWallet::Credit(data, 9), 0);
    EXPECT_EQ(DriftRewardWallet::Credit(data, -40), 0);
    EXPECT_EQ(Balance(data), 250);

    const std::int64_t nearlyFull = std::numeric_limits<std::int64_t>::max() - 25;
    data.currencies["coins"] = nearlyFull;
    // Only 25 still fit, which rounds down to 20. The remaining 5 cannot hold a ten, so the next
    // credit pays 0.
    EXPECT_EQ(DriftRewardWallet::Credit(data, 1000), 20);
    EXPECT_EQ(Balance(data), nearlyFull + 20);
    EXPECT_EQ(DriftRewardWallet::Credit(data, 1000), 0);
}

}  // namespace
}  // namespace Tarmavion::Drifting
