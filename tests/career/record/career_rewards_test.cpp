/*
 * Tests what career jobs pay and how the pay reaches the wallet. Coins are worked out from a
 * distance, and TryGrant adds them to the player's data together with a receipt number that stops
 * a job from being paid again.
 */
#include "career/record/career_rewards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "player_data/wallet.h"

namespace Tarmavion::Career {
namespace {

using QRX::UserData::UserDataPrivateData;

TEST(CareerRewards, DeliveryAndTaxiPayGrowInWholeSteps) {
    struct Case {
        float metres;
        int delivery, taxi;
    };
    // Pay has a floor and a ceiling: deliveries run from 5000 to 15000 and taxi rides from 6000 to
    // 12000. From 825 to 875 m a delivery gains 1000 and a ride 500.
    for (const Case& c : {Case{0, 5000, 6000}, Case{250, 5000, 6000}, Case{625, 5000, 8000},
                          Case{825, 6000, 9000}, Case{875, 7000, 9500}, Case{1400, 9000, 12000},
                          Case{3000, 15000, 12000}, Case{9000, 15000, 12000}}) {
        EXPECT_EQ(CareerRewards::DeliveryCoins(c.metres), c.delivery) << c.metres;
        EXPECT_EQ(CareerRewards::TaxiCoins(c.metres), c.taxi) << c.metres;
    }
    // NaN has no place on the scale and pays the floor.
    EXPECT_EQ(CareerRewards::DeliveryCoins(NAN), 5000);
    EXPECT_EQ(CareerRewards::TaxiCoins(NAN), 6000);
}

TEST(CareerRewards, EachJobNumberPaysOnce) {
    UserDataPrivateData data;
    data.currencies["coins"] = 1000;
    EXPECT_TRUE(CareerRewards::TryGrant(data, 1, 8000));
    EXPECT_FALSE(CareerRewards::TryGrant(data, 1, 8000));
    EXPECT_EQ(Garage::GarageVehicleAccess::Balance(data), 9000);
    EXPECT_EQ(CareerRewards::Receipts(data), 1);

    // Numbers may be skipped, but not gone back to: after 4, job 3 is refused. The receipt is thus
    // the highest number paid, not a count of payments.
    EXPECT_TRUE(CareerRewards::TryGrant(data, 4, 100));
    EXPECT_FALSE(CareerRewards::TryGrant(data, 3, 100));
    // Neither a payment of zero coins nor a job number of zero is granted, and the receipt stays
    // at 4.
    EXPECT_FALSE(CareerRewards::TryGrant(data, 5, 0));
    EXPECT_FALSE(CareerRewards::TryGrant(data, 0, 100));
    EXPECT_EQ(CareerRewards::Receipts(data), 4);
    EXPECT_EQ(Garage::GarageVehicleAccess::Balance(data), 9100);
}

TEST(CareerRewards, AFullOrOverdrawnWalletNeitherWrapsNorStaysNegative) {
    UserDataPrivateData data;
    data.currencies["coins"] = std::numeric_limits<std::int64_t>::max() - 10;
    // Only 10 coins fit, so the balance stops at the largest value, and the grant still counts as
    // made.
    EXPECT_TRUE(CareerRewards::TryGrant(data, 1, 50000));
    EXPECT_EQ(data.currencies["coins"], std::numeric_limits<std::int64_t>::max());

    data.currencies["coins"] = -300;
    EXPECT_TRUE(CareerRewards::TryGrant(data, 2, 500));
    // The debt is taken as zero before the pay is added, which gives 500 and not 200.
    EXPECT_EQ(data.currencies["coins"], 500);
}

}  // namespace
}  // namespace Tarmavion::Career
