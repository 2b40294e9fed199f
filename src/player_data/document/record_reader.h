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
#include "player_data/document/document_fields.h"

namespace QRX::UserData {

/// Fills any record that has `Fields` from JSON. A key that is missing or null leaves its field
/// alone, and unknown keys are ignored. Throws when a value does not fit its field, unless it is
/// told to skip such values.
class RecordReader {
public:
    /// What happens to a float, colour, vector or list that holds NaN or an infinity.
    enum class NonFinite { Accept, KeepDefault };

    /// Throws when the JSON is no object. With `skipped`, a value that does not fit its field, or
    /// an entry that does not fit its list or map, leaves the field as it was and adds a line to
    /// `skipped` naming it and why; without, it throws.
    template <typename Record>
    static void Fill(Record& record, const engine::Json& json, NonFinite nonFinite,
                     std::vector<std::string>* skipped = nullptr) {
        RecordReader(json, nonFinite, skipped, {}).Read(json, record);
    }

private:
    using Json = engine::Json;

    RecordReader(const Json& object, NonFinite nonFinite, std::vector<std::string>* skipped,
                 std::string path)
        : object(object), nonFinite(nonFinite), skipped(skipped), path(std::move(path)) {}

    /// A reader of the same rules for `json`, the value under `key`.
    RecordReader Inner(const Json& json, std::string_view key) const {
        return {json, nonFinite, skipped, NameOf(key)};
    }
    std::string NameOf(std::string_view key) const {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    /// Runs `read`; when it throws, either records the skip or lets the failure through.
    void Guarded(std::string_view key, const auto& read) const {
        if (!skipped) return read();
        try {
            read();
        } catch (const std::exception& error) {
            Skip(key, error);
        }
    }
    void Skip(std::string_view key, const std::exception& error) const;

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
        const Json::array_t& elements = ArrayOf(json);
        values.clear();
        for (std::size_t index = 0; index < elements.size(); ++index) {
            if (elements[index].is_null()) continue;
            Guarded(std::to_string(index), [&] {
                Value read{};
                Inner(elements[index], std::to_string(index)).Read(elements[index], read);
                values.push_back(std::move(read));
            });
        }
    }

    template <typename Value>
    void Read(const Json& json, UserDataMap<Value>& map) const {
        for (const auto& [key, value] : ObjectOf(json)) {
            if (value.is_null()) continue;
            Guarded(key, [&] {
                const auto [entry, added] = map.try_emplace(key);
                try {
                    Inner(value, key).Read(value, entry->second);
                } catch (...) {
                    if (added) map.erase(entry);
                    throw;
                }
            });
        }
    }

    template <engine::HasFields Record>
    void Read(const Json& json, Record& record) const {
        ObjectOf(json);
        const RecordReader members(json, nonFinite, skipped, path);
        engine::ForEachField<Record>(
            [&](const auto& field) { members.Member(field.key, record.*field.member); });
    }

    void Member(std::string_view key, auto& value) const {
        const auto found = object.find(key);
        if (found == object.end() || found->is_null()) return;
        Guarded(key, [&] { Inner(*found, key).Read(*found, value); });
    }

    const Json& object;
    NonFinite nonFinite;
    std::vector<std::string>* skipped;
    std::string path;  ///< of `object` in the whole text, for the lines of `skipped`
};

}  // namespace QRX::UserData
