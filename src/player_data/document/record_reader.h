#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "player_data/document/json_members.h"

namespace QRX::UserData {

/// Fills any record that has `Members` from JSON. A key that is missing or null leaves its field
/// alone, and unknown keys are ignored. Throws when a value does not fit its field.
class RecordReader {
public:
    /// What happens to a float, colour, vector or list that holds NaN or an infinity.
    enum class NonFinite { Accept, KeepDefault };

    template <typename Record>
    static void Fill(Record& record, const engine::Json& json, NonFinite nonFinite) {
        RecordReader(json, nonFinite).Read(json, record);
    }

    void operator()(std::string_view key, auto& value, const auto&... /*converter*/) const {
        const auto found = object.find(key);
        if (found != object.end() && !found->is_null()) Read(*found, value);
    }

    void UnlessDefault(std::string_view key, auto& value, const auto&... /*converter*/) const {
        (*this)(key, value);
    }

private:
    using Json = engine::Json;

    RecordReader(const Json& object, NonFinite nonFinite) : object(object), nonFinite(nonFinite) {}

    static const Json::object_t& ObjectOf(const Json& json);
    static const Json::array_t& ArrayOf(const Json& json);
    bool Accepts(std::span<const float> values) const;

    void Read(const Json& json, bool& value) const;
    void Read(const Json& json, int& value) const;
    void Read(const Json& json, std::int64_t& value) const;
    void Read(const Json& json, float& value) const;
    void Read(const Json& json, double& value) const;
    void Read(const Json& json, std::string& value) const;
    void Read(const Json& json, Tarmavion::VehicleRegistrationCountry& country) const;
    void Read(const Json& json, UserDataColor& color) const;
    void Read(const Json& json, UserDataVector3& vector) const;
    void Read(const Json& json, UserDataVehicleUpgrades::PerPart& levels) const;
    void Read(const Json& json, std::vector<float>& values) const;
    void Read(const Json& json, std::set<std::string, std::less<>>& texts) const;

    template <typename Value>
    void Read(const Json& json, std::optional<Value>& value) const {
        Read(json, value.emplace());
    }

    template <typename Value>
    void Read(const Json& json, std::vector<Value>& values) const {
        values.clear();
        for (const Json& element : ArrayOf(json)) {
            if (!element.is_null()) Read(element, values.emplace_back());
        }
    }

    template <typename Value>
    void Read(const Json& json, UserDataMap<Value>& map) const {
        for (const auto& [key, value] : ObjectOf(json)) {
            if (!value.is_null()) Read(value, map[key]);
        }
    }

    template <typename Record>
    void Read(const Json& json, Record& record) const {
        ObjectOf(json);
        const RecordReader members(json, nonFinite);
        Members(record, members);
    }

    const Json& object;
    NonFinite nonFinite;
};

}  // namespace QRX::UserData
