#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "player_data/document/vehicle_profile.h"

namespace Tarmavion {

/// The rules of registration numbers: the pattern of each country, how a typed number is cleaned,
/// checked and priced, random numbers, and buying one into a car's record. Purchases and
/// visibility changes are saved at once.
class VehicleRegistrationShop {
public:
    using Registration = QRX::UserData::UserDataRegistration;
    using Country = VehicleRegistrationCountry;

    enum class Result { Purchased, Invalid, AlreadyInstalled, InsufficientCoins };

    /// What a valid number costs, cleaned as it will be stored.
    struct Quote {
        std::string number;
        std::string region;
        int price = 0;
    };

    static constexpr int RandomPrice = 1000;
    static constexpr int ManualBasePrice = 5000;
    static constexpr int RepeatStep = 10000;
    static constexpr std::u32string_view RussianLetters = U"АВЕКМНОРСТУХ";
    static constexpr std::u32string_view LatinEquivalents = U"ABEKMHOPCTYX";
    static constexpr std::u32string_view LatinLetters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    /// "0" is a digit, "A" a letter; empty for a country that does not exist.
    static std::string_view Pattern(Country country);
    /// The most characters that a region of the country may have.
    static int RegionLength(Country country);
    static bool IsKnown(Country country);

    /// The record of the car "vehicle_" + index, if it has one. Never creates an entry.
    static std::optional<Registration> Read(int index);
    /// Without white space or dashes, upper-cased; empty for 25 characters or more.
    static std::string Compact(std::string_view value);
    /// Null when the number or the region does not fit the country. Each symbol that repeats,
    /// also between the number and the region, raises the price.
    static std::optional<Quote> TryQuote(std::string_view input, std::string_view regionInput,
                                         Country country);
    static std::string RandomNumber(Country country);
    static std::string RandomRegion(Country country);

    static Result Buy(int index, std::string_view input, std::string_view regionInput, bool random,
                      std::string_view stockNumber, std::string_view stockRegion, Country country);
    static void SetVisibility(int index, bool showFront, bool showRear);

    /// The country that a record shows: its own when it has a number, else `Russia`.
    static Country InstalledCountry(const std::optional<Registration>& record);
};

}  // namespace Tarmavion
