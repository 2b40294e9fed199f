/*
 * Checks the rules for getting a garage car with coins or ads on plain PrivateData, with no scene
 * or game running. An offer holds a car number, a coin price and a number of ads; the calls that
 * grant something change the data passed in and return whether they did.
 */
#include "shell/garage/vehicle_access.h"

#include <gtest/gtest.h>

namespace Tarmavion::Garage::GarageVehicleAccess {
namespace {

TEST(VehicleAccess, APurchaseTakesThePriceOnceOrChangesNothing) {
    const struct {
        Offer offer;
        std::int64_t coins;
        bool bought, owned;
    } cases[] = {
        {{1, 25000, 0}, 25000, true, true},   {{1, 25000, 3}, 30000, true, true},
        {{1, 25000, 0}, 24999, false, false}, {{1, 0, 3}, 30000, false, false},
        {{1, 0, 0}, 30000, false, true},
    };
    // The last two cases have no coin price, so nothing can be bought: with 3 ads the car stays
    // locked, and with neither it is owned without an entry in ownedItems.
    for (const auto& [offer, coins, bought, owned] : cases) {
        PrivateData data{.currencies = {{"coins", coins}}};
        EXPECT_EQ(Purchase(data, &offer), bought);
        EXPECT_FALSE(Purchase(data, &offer));
        EXPECT_EQ(IsOwned(data, &offer), owned);
        EXPECT_EQ(data.ownedItems.contains("garage.vehicle.1"), bought);
        EXPECT_EQ(Balance(data), bought ? coins - offer.coinPrice : coins);
    }
}

TEST(VehicleAccess, AdsCountUpToTheCarFromAnyStoredNumber) {
    const Offer offer{4, 0, 3};
    // A stored −7 counts as 0, and the largest int still needs one more ad: it neither overflows
    // nor grants the car by itself.
    const std::pair<int, int> storedAndNeeded[] = {{0, 3}, {-7, 3}, {2, 1}, {2147483647, 1}};
    for (const auto& [stored, needed] : storedAndNeeded) {
        PrivateData data{.progression = {{"garage.vehicle.4", stored}}};
        int watched = 0;
        while (CompleteReward(data, &offer)) ++watched;
        EXPECT_EQ(watched, needed) << stored;
        EXPECT_TRUE(IsOwned(data, &offer));
        EXPECT_EQ(Progress(data, &offer), 3);
    }

    PrivateData data;
    const Offer coinsOnly{1, 25000, 0};
    EXPECT_FALSE(CompleteReward(data, &coinsOnly) || CompleteReward(data, nullptr));
}

TEST(VehicleAccess, TheMigrationGrantsOnlyTheCarSelectedAtItsFirstRun) {
    PrivateData data;
    EXPECT_TRUE(PreserveExistingSelection(data, 5));
    EXPECT_FALSE(PreserveExistingSelection(data, 2));
    // Comparing the whole set also catches a second call that adds car 2.
    EXPECT_EQ(data.ownedItems, decltype(data.ownedItems){"garage.vehicle.5"});
}

}  // namespace
}  // namespace Tarmavion::Garage::GarageVehicleAccess
