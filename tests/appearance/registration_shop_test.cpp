/*
 * Checks how a registration number is cleaned, priced, bought and stored. TryQuote only judges a
 * number, while Buy also compares it with the installed one, takes coins and saves a record that
 * Read returns. The fixture supplies two vehicles, so indices 0 and 1 are valid, and sets the
 * coins each test starts with.
 */
#include "appearance/plates/vehicle_registration_shop.h"

#include "engine/scene/resources.h"
#include "player_data/user_data_service.h"
#include "shell/vehicles/vehicle_roster.h"
#include "support/world_test.h"

namespace Tarmavion {
namespace {

using namespace engine;
using QRX::UserData::UserDataService;
using Shop = VehicleRegistrationShop;
using Country = VehicleRegistrationCountry;

class RegistrationShop : public support::WorldTest {
protected:
    void SetUp() override {
        auto roster = std::make_shared<TarmavionVehicleRosterAsset>();
        roster->vehicles = {MakeTemplate("Coupe", {}), MakeTemplate("Van", {})};
        // The factory captures the shared pointer, which keeps the roster alive after SetUp
        // returns.
        Resources::Add<TarmavionVehicleRosterAsset>(TarmavionVehicleRosterAsset::ResourcePath,
                                                    [roster] { return roster; });
        SetCoins(100'000);
    }

    static void SetCoins(std::int64_t coins) {
        UserDataService::Current().privateData.currencies["coins"] = coins;
    }
    static std::int64_t Coins() {
        return UserDataService::Current().privateData.currencies["coins"];
    }
};

TEST_F(RegistrationShop, NumbersAreCleanedCheckedAndPricedByTheirRepeats) {
    struct Case {
        const char* number;
        const char* region;
        Country country;
        const char* cleaned;  // null: refused
        int price;
    };
    // One repeated character raises the base of 5,000 by 10,000, and number and region are counted
    // together. In the second case five 1s and three А make six repeats, and 1 + 2 + 3 + 4 + 5 + 6
    // is the 21 in its price. The refused ones include region 00, a region of the wrong length and
    // Kazakhstan's 21, where 20 passes. The last would clean to a valid number, so it is the typed
    // length that refuses it.
    const Case cases[] = {
        {"a 123 bc", "77", Country::Russia, "А123ВС", 15'000},  // the second 7 repeats
        {"А111АА", "11", Country::Russia, "А111АА", 5'000 + 10'000 * 21},
        {"ab-123", "10", Country::Azerbaijan, "AB123", 15'000},  // the 1 of the region
        {"кк 456", "12", Country::Azerbaijan, "KK456", 15'000},  // Cyrillic К is the Latin K
        {"123abc", "20", Country::Kazakhstan, "123ABC", 15'000},
        {"A123BC", "00", Country::Russia, nullptr, 0},
        {"A123BC", "0", Country::Russia, nullptr, 0},
        {"AB123", "123", Country::Armenia, nullptr, 0},
        {"123ABC", "21", Country::Kazakhstan, nullptr, 0},
        {"Ж123ВС", "77", Country::Russia, nullptr, 0},  // not a plate letter
        {"ЖB123", "10", Country::Azerbaijan, nullptr, 0},
        {"A123B", "77", Country::Russia, nullptr, 0},
        {"A 1 2 3 B C                  ", "77", Country::Russia, nullptr, 0},  // 25 or more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const auto quote = Shop::TryQuote(c.number, c.region, c.country);
        // Stops the test on a mismatch, so the fields below are read only from a quote that was
        // expected.
        ASSERT_EQ(quote.has_value(), c.cleaned != nullptr);
        if (!quote) continue;
        EXPECT_EQ(quote->number, c.cleaned);
        EXPECT_EQ(quote->price, c.price);
    }
}

TEST_F(RegistrationShop, BuyingChargesOnceAndSavesTheRecordAtOnce) {
    SetCoins(20'000);
    EXPECT_EQ(Shop::Buy(1, "ab123", "10", false, "А001АА", "77", Country::Azerbaijan),
              Shop::Result::Purchased);
    // The 1 of region 10 repeats, so the price is 15,000 and 20,000 - 15,000 is left.
    EXPECT_EQ(Coins(), 5'000);
    const auto record = Shop::Read(1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->number, "AB123");
    EXPECT_EQ(record->country, Country::Azerbaijan);
    EXPECT_TRUE(record->showFront && record->showRear);

    // The space is cleaned away before the comparison, so this is the number already on the car.
    EXPECT_EQ(Shop::Buy(1, "AB 123", "10", false, "", "", Country::Azerbaijan),
              Shop::Result::AlreadyInstalled);
    // This also costs 15,000, three times what is left.
    EXPECT_EQ(Shop::Buy(1, "AB124", "10", false, "", "", Country::Azerbaijan),
              Shop::Result::InsufficientCoins);
    EXPECT_EQ(Shop::Buy(1, "AB12", "10", false, "", "", Country::Azerbaijan),
              Shop::Result::Invalid);
    // The roster has no vehicle 7. The answer is Invalid although the coins would not suffice
    // either, so validity is decided before the price.
    EXPECT_EQ(Shop::Buy(7, "AB124", "10", false, "", "", Country::Azerbaijan),
              Shop::Result::Invalid);
    EXPECT_EQ(Coins(), 5'000);
}

TEST_F(RegistrationShop, TheStockNumberCountsAsInstalledOnlyInItsOwnCountry) {
    // The typed letters are Latin and the stock ones Cyrillic, yet after cleaning they match.
    EXPECT_EQ(Shop::Buy(0, "A001AA", "77", false, "А001АА", "77", Country::Russia),
              Shop::Result::AlreadyInstalled);
    EXPECT_EQ(Shop::Buy(0, "A001AA", "77", false, "А001АА", "77", Country::Azerbaijan),
              Shop::Result::Invalid);  // the Azerbaijani pattern is AA000
    EXPECT_FALSE(Shop::Read(0));
}

TEST_F(RegistrationShop, ARandomNumberCostsTheSameAndNeverRepeatsTheInstalledOne) {
    // Each purchase must succeed, so the starting 100,000 coins have to cover forty of them.
    for (int i = 0; i < 40; ++i) {
        const auto before = Shop::Read(0);
        const std::int64_t coins = Coins();
        ASSERT_EQ(Shop::Buy(0, "", "", true, "А001АА", "77", Country::Kazakhstan),
                  Shop::Result::Purchased);
        const auto after = Shop::Read(0);
        // The price is flat, whatever TryQuote would ask for the same number.
        EXPECT_EQ(coins - Coins(), Shop::RandomPrice);
        EXPECT_TRUE(Shop::TryQuote(after->number, after->region, Country::Kazakhstan));
        if (before) {
            // Number or region may recur alone, but not both together. The first round has no
            // record to compare with.
            EXPECT_FALSE(before->number == after->number && before->region == after->region);
        }
    }
}

TEST_F(RegistrationShop, HidingAPlateOfACarWithoutARecordKeepsItsStockNumber) {
    Shop::SetVisibility(0, false, true);
    const auto record = Shop::Read(0);
    ASSERT_TRUE(record);
    // The record exists only to hold the flags. An empty number stands for the stock one, and its
    // country reads as Russia.
    EXPECT_EQ(record->number, "");
    EXPECT_EQ(record->country, Country::Russia);
    EXPECT_FALSE(record->showFront);
    EXPECT_EQ(Shop::InstalledCountry(record), Country::Russia);
}

}  // namespace
}  // namespace Tarmavion
