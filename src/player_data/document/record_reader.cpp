/*
 * Converts JSON values to the types of the save, with one `Read` overload for each. A value of the
 * wrong kind throws through `Refuse`; a float that is not finite is accepted or leaves the target
 * as it was, as `nonFinite` says. Composite values are read into a local and assigned at the end,
 * so a throw halfway does not leave the target half filled.
 */
#include "player_data/document/record_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace QRX::UserData {
namespace {

using engine::Json;

// The message shows a number with its value and anything else by its type alone: "found 3.5", but
// "found string".
[[noreturn]] void Refuse(const Json& json, std::string_view expected) {
    throw std::runtime_error(fmt::format("Expected {}, found {}.", expected,
                                         json.is_number() ? json.dump() : json.type_name()));
}

template <typename Integer>
Integer IntegerOf(const Json& json) {
    // Asked before the signed case, because the JSON library counts an unsigned number as an
    // integer too. A number out of range goes on to `Refuse`, such as 3000000000 for an `int`.
    if (json.is_number_unsigned()) {
        if (std::in_range<Integer>(json.get<std::uint64_t>())) return json.get<Integer>();
    } else if (json.is_number_integer()) {
        if (std::in_range<Integer>(json.get<std::int64_t>())) return json.get<Integer>();
    } else if (json.is_number_float()) {
        const double whole = std::nearbyint(json.get<double>());
        const auto lowest = static_cast<double>(std::numeric_limits<Integer>::min());
        // The lowest value is a power of two and exact as a double, and its negation is the first
        // value too large. The highest 64-bit value would round up to 2^63 as a double and could
        // not serve as the limit. For an `int`, 2147483647.6 rounds to 2147483648 and is refused.
        if (whole >= lowest && whole < -lowest) return static_cast<Integer>(whole);
    }
    Refuse(json, fmt::format("a {}-bit integer", sizeof(Integer) * 8));
}

}  // namespace

// Needs a non-null `skipped`.
void RecordReader::Skip(std::string_view key, const std::exception& error) const {
    skipped->push_back(fmt::format("{}: {}", NameOf(key), error.what()));
}

const Json::object_t& RecordReader::ObjectOf(const Json& json) {
    if (!json.is_object()) Refuse(json, "an object");
    return json.get_ref<const Json::object_t&>();
}

const Json::array_t& RecordReader::ArrayOf(const Json& json) {
    if (!json.is_array()) Refuse(json, "an array");
    return json.get_ref<const Json::array_t&>();
}

bool RecordReader::Accepts(std::span<const float> values) const {
    return nonFinite == NonFinite::Accept ||
           std::ranges::all_of(values, [](float value) { return std::isfinite(value); });
}

void RecordReader::Read(const Json& json, bool& value) const {
    if (!json.is_boolean()) Refuse(json, "true or false");
    value = json.get<bool>();
}

void RecordReader::Read(const Json& json, int& value) const {
    value = IntegerOf<int>(json);
}

void RecordReader::Read(const Json& json, std::int64_t& value) const {
    value = IntegerOf<std::int64_t>(json);
}

void RecordReader::Read(const Json& json, float& value) const {
    double wide = 0.0;
    Read(json, wide);
    const auto narrow = static_cast<float>(wide);
    // Checks the narrowed number, which is the one stored: 1e39 is finite as a double but beyond
    // the largest float.
    if (Accepts({&narrow, 1})) value = narrow;
}

void RecordReader::Read(const Json& json, double& value) const {
    using Limits = std::numeric_limits<double>;
    // The three texts are taken whatever `nonFinite` says; that rule is applied by the overloads
    // for floats, colors and vectors.
    if (json.is_number()) {
        value = json.get<double>();
    } else if (json == "NaN") {
        value = Limits::quiet_NaN();
    } else if (json == "Infinity") {
        value = Limits::infinity();
    } else if (json == "-Infinity") {
        value = -Limits::infinity();
    } else {
        Refuse(json, "a number");
    }
}

void RecordReader::Read(const Json& json, std::string& value) const {
    if (!json.is_string()) Refuse(json, "a text");
    value = json.get_ref<const std::string&>();
}

void RecordReader::Read(const Json& json, Tarmavion::VehicleRegistrationCountry& country) const {
    country = static_cast<Tarmavion::VehicleRegistrationCountry>(IntegerOf<int>(json));
}

void RecordReader::Read(const Json& json, UserDataColor& color) const {
    ObjectOf(json);
    UserDataColor read = color;
    // The members are read with `Accept` so that the color is judged as a whole below. With the
    // stricter rule here, a "NaN" in g would be passed over while a new r went in, giving a mix of
    // old and new.
    const RecordReader member(json, NonFinite::Accept, skipped, path);
    engine::ForEachField<UserDataColor>(
        [&](const auto& field) { member.Member(field.key, read.*field.member); });
    if (Accepts(std::array{read.r, read.g, read.b, read.a})) color = read;
}

void RecordReader::Read(const Json& json, UserDataVector3& vector) const {
    ObjectOf(json);
    UserDataVector3 read = vector;
    const RecordReader member(json, NonFinite::Accept, skipped, path);
    engine::ForEachField<UserDataVector3>(
        [&](const auto& field) { member.Member(field.key, read.*field.member); });
    if (Accepts(std::array{read.x, read.y, read.z})) vector = read;
}

void RecordReader::Read(const Json& json, UserDataVehicleUpgrades::PerPart& levels) const {
    const Json::array_t& stored = ArrayOf(json);
    UserDataVehicleUpgrades::PerPart read{};
    for (std::size_t part = 0; part < read.size(); ++part) {
        // A short list or a null entry gives 0, and entries past the last part are ignored: [2,
        // null] sets the first part to 2 and the rest to 0.
        const bool present = part < stored.size() && !stored[part].is_null();
        read[part] = present ? IntegerOf<int>(stored[part]) : 0;
    }
    levels = read;
}

void RecordReader::Read(const Json& json, std::vector<float>& values) const {
    // A list with a bad number is dropped whole, since its entries count by their places.
    std::vector<float> read;
    // With null for `skipped`, an entry that does not fit throws and is not passed over, which
    // would shift the places of those after it. The explicit `<float>` picks the template; a plain
    // call would come back to this overload.
    RecordReader(json, NonFinite::Accept, nullptr, path).Read<float>(json, read);
    if (Accepts(read)) values = std::move(read);
}

void RecordReader::Read(const Json& json, std::set<std::string, std::less<>>& texts) const {
    std::vector<std::string> read;
    Read(json, read);
    // Duplicates in the stored list become one entry, and the former content is replaced, not
    // added to.
    texts = {read.begin(), read.end()};
}

}  // namespace QRX::UserData
