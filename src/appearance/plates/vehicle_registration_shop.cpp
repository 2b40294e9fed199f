/*
 * Turns typed or random text into a priced registration and writes it, along with the coins it
 * costs, into the player's data. Compact normalises the input, TryQuote checks and prices it
 * against the country's rules, and Buy compares the quote with the installed record before it
 * takes any coins. The state lives in UserDataService: Read looks a record up, while Buy and
 * SetVisibility store a whole new record and save. Each of these two therefore carries over the
 * fields that it does not mean to change.
 */
#include "appearance/plates/vehicle_registration_shop.h"

#include <array>

#include "engine/core/text.h"
#include "engine/core/unicode.h"
#include "engine/scene/world.h"
#include "player_data/user_data_service.h"
#include "player_data/wallet.h"
#include "shell/vehicles/vehicle_roster.h"

namespace Tarmavion {

using namespace engine;
using QRX::UserData::UserDataService;
using Country = VehicleRegistrationCountry;

namespace {

// These lists limit the random picks alone; a typed region may be any number that TryQuote
// accepts.
constexpr std::array<std::string_view, 23> russianRegions{
    "02", "05", "14",  "16",  "23",  "50",  "54",  "59",  "63",  "66",  "72", "74",
    "77", "96", "102", "116", "123", "163", "178", "196", "777", "797", "799"};
constexpr std::array<std::string_view, 18> azerbaijanRegions{"01", "02", "10", "12", "17", "18",
                                                             "20", "22", "25", "44", "50", "55",
                                                             "60", "66", "77", "85", "90", "99"};

constexpr int MaxInputLength = 25;

/// Symbols 0..9 are digits, 10 and above letters; 64 bits hold them all.
struct SymbolSet {
    std::uint64_t seen = 0;
    int repeats = 0;

    // Counts each occurrence after the first, so 7, 7, 7 gives two repeats. The shift needs a
    // symbol below 64; the highest letter, Latin Z, is 10 + 25 = 35.
    void Add(int symbol) {
        const std::uint64_t bit = std::uint64_t{1} << symbol;
        if (seen & bit) ++repeats;
        seen |= bit;
    }
};

/// The letter that a plate of the country shows for `c`, and its symbol; nothing for a letter
/// the country does not have.
std::optional<std::pair<char32_t, int>> PlateLetter(char32_t c, Country country) {
    using Shop = VehicleRegistrationShop;
    // The two alphabets run in parallel, so a Latin B, at index 1, gives the Cyrillic letter of
    // the same shape and symbol 11, just as the Cyrillic one does.
    if (country == Country::Russia) {
        std::size_t at = Shop::RussianLetters.find(c);
        if (at == std::u32string_view::npos) at = Shop::LatinEquivalents.find(c);
        if (at == std::u32string_view::npos) return std::nullopt;
        return std::pair{Shop::RussianLetters[at], 10 + static_cast<int>(at)};
    }
    // A Cyrillic look-alike is first swapped for its Latin twin and then numbered by its place in
    // the full Latin alphabet: the Cyrillic letter shaped like H becomes H, symbol 17. Cyrillic
    // letters without a twin are refused below.
    if (const std::size_t cyrillic = Shop::RussianLetters.find(c);
        cyrillic != std::u32string_view::npos) {
        c = Shop::LatinEquivalents[cyrillic];
    }
    const std::size_t at = Shop::LatinLetters.find(c);
    if (at == std::u32string_view::npos) return std::nullopt;
    return std::pair{Shop::LatinLetters[at], 10 + static_cast<int>(at)};
}

bool IsAsciiDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    // NextCodePoint moves `at` past what it has read, so the loop has no step of its own.
    for (std::size_t at = 0; at < text.size();) characters += NextCodePoint(text, at);
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t c : characters) AppendUtf8(text, c);
    return text;
}

std::string TwoDigits(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

std::string_view VehicleRegistrationShop::Pattern(Country country) {
    switch (country) {
        case Country::Russia: return "A000AA";
        case Country::Azerbaijan:
        case Country::Armenia: return "AA000";
        case Country::Kazakhstan: return "000AAA";
    }
    // A value outside the enum ends here, and IsKnown and TryQuote take the empty pattern as the
    // sign of an unknown country.
    return {};
}

int VehicleRegistrationShop::RegionLength(Country country) {
    return country == Country::Armenia || country == Country::Kazakhstan ? 2 : 3;
}

bool VehicleRegistrationShop::IsKnown(Country country) {
    return !Pattern(country).empty();
}

std::optional<VehicleRegistrationShop::Registration> VehicleRegistrationShop::Read(int index) {
    const auto& vehicles = UserDataService::Current().publicProfile.vehicles;
    const auto found = vehicles.find(UserDataService::MakeVehicleId(index));
    if (found == vehicles.end()) return std::nullopt;
    return found->second.cosmetics.registration;
}

std::string VehicleRegistrationShop::Compact(std::string_view value) {
    // The length is measured before anything is dropped, so spaces and dashes count towards the
    // limit. The empty result then fails the size checks of TryQuote.
    if (value.empty() || Utf16Length(value) >= MaxInputLength) return {};
    std::u32string kept;
    for (const char32_t c : Decode(value)) {
        if (IsWhiteSpace(c) || c == U'-') continue;
        kept += ToUpper(c);
    }
    return Encode(kept);
}

std::optional<VehicleRegistrationShop::Quote> VehicleRegistrationShop::TryQuote(
    std::string_view input, std::string_view regionInput, Country country) {
    std::u32string number = Decode(Compact(input));
    const std::u32string region = Decode(Compact(regionInput));
    const std::string_view pattern = Pattern(country);
    // Both sizes count characters, because the number is decoded to code points and the pattern is
    // plain ASCII.
    if (pattern.empty() || number.size() != pattern.size()) return std::nullopt;
    if (region.size() < 2 || static_cast<int>(region.size()) > RegionLength(country)) {
        return std::nullopt;
    }

    // One set serves the number and the region, so a digit that occurs in both counts as a repeat.
    SymbolSet symbols;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '0') {
            if (!IsAsciiDigit(number[i])) return std::nullopt;
            symbols.Add(static_cast<int>(number[i] - U'0'));
            continue;
        }
        const auto letter = PlateLetter(number[i], country);
        if (!letter) return std::nullopt;
        // The letter is stored in the plate's own alphabet, so the same number typed in Latin or
        // Cyrillic compares equal in Buy.
        number[i] = letter->first;
        symbols.Add(letter->second);
    }
    int regionValue = 0;
    for (const char32_t c : region) {
        if (!IsAsciiDigit(c)) return std::nullopt;
        symbols.Add(static_cast<int>(c - U'0'));
        regionValue = regionValue * 10 + static_cast<int>(c - U'0');
    }
    // Refuses 00 and 000 everywhere, and for Kazakhstan anything outside 01 to 20.
    if (regionValue == 0 || (country == Country::Kazakhstan && regionValue > 20)) {
        return std::nullopt;
    }
    const int r = symbols.repeats;
    // The n-th repeat adds n steps. A123BC with region 45 has no repeats and costs 5000; A777AA
    // with region 77 has four repeated sevens and two repeated letters, so r = 6 and the price is
    // 5000 + 10000 * 6 * 7 / 2 = 215000.
    return Quote{Encode(number), Encode(region), ManualBasePrice + RepeatStep * r * (r + 1) / 2};
}

std::string VehicleRegistrationShop::RandomNumber(Country country) {
    Random& random = Rng();
    const int digits = random.Int(country == Country::Russia ? 0 : 1, 1000);
    // Adding 1000 and cutting the first character keeps the leading zeros: 7 becomes 1007 and then
    // 007.
    const std::string three = std::to_string(1000 + digits).substr(1);
    const std::u32string_view letters = country == Country::Russia ? RussianLetters : LatinLetters;
    std::u32string number;
    int nextDigit = 0;
    for (const char slot : Pattern(country)) {
        // Each pattern that is not empty has exactly three digit slots, so nextDigit stays within
        // `three`.
        number += slot == '0' ? static_cast<char32_t>(three[nextDigit++]) : random.Pick(letters);
    }
    return Encode(number);
}

std::string VehicleRegistrationShop::RandomRegion(Country country) {
    Random& random = Rng();
    switch (country) {
        case Country::Russia: return std::string(random.Pick(russianRegions));
        case Country::Azerbaijan: return std::string(random.Pick(azerbaijanRegions));
        case Country::Armenia: return TwoDigits(random.Int(10, 100));
        case Country::Kazakhstan: return TwoDigits(random.Int(1, 21));
    }
    return {};
}

VehicleRegistrationShop::Country VehicleRegistrationShop::InstalledCountry(
    const std::optional<Registration>& record) {
    if (!record || record->number.empty() || !IsKnown(record->country)) return Country::Russia;
    return record->country;
}

VehicleRegistrationShop::Result VehicleRegistrationShop::Buy(
    int index, std::string_view input, std::string_view regionInput, bool random,
    std::string_view stockNumber, std::string_view stockRegion, Country country) {
    // Every refusal comes before the first write, so a failed purchase changes neither the record
    // nor the balance.
    if (!TarmavionVehicleRoster::TryGet(index) || !IsKnown(country)) return Result::Invalid;

    const std::optional<Registration> installed = Read(index);
    // Where the record has no text of its own the car wears the stock one, so that is what the new
    // number is compared with.
    std::string installedNumber(stockNumber), installedRegion(stockRegion);
    Country installedCountry = Country::Russia;
    if (installed) {
        if (!installed->number.empty()) installedNumber = installed->number;
        if (!installed->region.empty()) installedRegion = installed->region;
        installedCountry = installed->country;
    }
    const bool sameCountry = country == installedCountry;

    int price = RandomPrice;
    Registration bought;
    if (!random) {
        const std::optional<Quote> quote = TryQuote(input, regionInput, country);
        if (!quote) return Result::Invalid;
        // The comparison uses the normalised quote, so other spacing, dashes or letter case do not
        // make an installed number look new.
        if (sameCountry && quote->number == installedNumber && quote->region == installedRegion) {
            return Result::AlreadyInstalled;
        }
        price = quote->price;
        bought.number = quote->number;
        bought.region = quote->region;
    }

    auto& data = QRX::UserData::UserDataService::Current().privateData;
    const std::int64_t balance = Garage::GarageVehicleAccess::Balance(data);
    // A balance equal to the price is enough.
    if (balance < price) return Result::InsufficientCoins;

    if (random) {
        // Draws again while the result equals what is installed, so a random purchase always
        // changes the plate. With another country it already differs, and one draw will do.
        do {
            bought.number = RandomNumber(country);
            bought.region = RandomRegion(country);
        } while (sameCountry && bought.number == installedNumber &&
                 bought.region == installedRegion);
    }
    bought.country = country;
    // The new record replaces the old one whole, so the visibility is copied over; a car without a
    // record counts as showing both plates.
    bought.showFront = !installed || installed->showFront;
    bought.showRear = !installed || installed->showRear;
    UserDataService::GetOrCreateVehicleProfile(UserDataService::MakeVehicleId(index), index)
        .cosmetics.registration = bought;
    // The record and the balance are both changed before the single save.
    data.currencies[std::string(Garage::GarageVehicleAccess::Currency)] = balance - price;
    UserDataService::SavePrivateProgress();
    return Result::Purchased;
}

void VehicleRegistrationShop::SetVisibility(int index, bool showFront, bool showRear) {
    if (!TarmavionVehicleRoster::TryGet(index)) return;
    const std::optional<Registration> installed = Read(index);
    const bool front = !installed || installed->showFront;
    const bool rear = !installed || installed->showRear;
    // Returning here keeps an unchanged setting from creating a profile or saving.
    if (front == showFront && rear == showRear) return;
    // For a car without a record this starts from a default one. As long as its number is empty,
    // TryQuote refuses it and the view goes on showing the stock texts.
    Registration record = installed.value_or(Registration{});
    record.showFront = showFront;
    record.showRear = showRear;
    UserDataService::GetOrCreateVehicleProfile(UserDataService::MakeVehicleId(index), index)
        .cosmetics.registration = record;
    UserDataService::SavePrivateProgress();
}

}  // namespace Tarmavion
