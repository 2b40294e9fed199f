#pragma once

#include <algorithm>
#include <concepts>
#include <nlohmann/json.hpp>
#include <optional>
#include <ranges>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/core/json.h"
#include "player_data/document/document_fields.h"
#include "player_data/document/json_converters.h"
#include "player_data/document/json_writer.h"

namespace QRX::UserData {

/// Writes any record that has `Fields` as JSON, keeping to each field's rounding and leaving out
/// the fields that are left out while they hold their default.
///
/// Given the JSON that the record was read from, it also writes back what the reader did not know
/// of it: the keys of each record that are none of its members, at any depth. Entries that a map
/// or a list has lost are not brought back.
class RecordWriter {
public:
    template <engine::HasFields Record>
    static std::string ToText(const Record& record, JsonLayout layout = JsonLayout::Compact,
                              const engine::Json* readFrom = nullptr) {
        return ToText(record, engine::FieldsOf<Record>(), layout, readFrom);
    }

    /// Writes only the given fields of the record, as an object.
    template <typename Record, typename... Fields>
    static std::string ToText(const Record& record, const std::tuple<Fields...>& fields,
                              JsonLayout layout = JsonLayout::Compact,
                              const engine::Json* readFrom = nullptr) {
        RecordWriter writer(layout);
        writer.original = readFrom;
        writer.WriteRecord(record, fields);
        return writer.json.TakeText();
    }

private:
    explicit RecordWriter(JsonLayout layout) : json(layout) {}

    static const engine::Json* MemberOf(const engine::Json* object, std::string_view key) {
        if (!object || !object->is_object()) return nullptr;
        const auto found = object->find(key);
        return found == object->end() ? nullptr : &*found;
    }

    template <typename... Fields>
    void WriteUnknownMembers(const std::tuple<Fields...>& fields) {
        if (!original || !original->is_object()) return;
        for (const auto& [key, value] : original->items()) {
            const bool known = std::apply(
                [&](const auto&... field) { return ((field.key == key) || ...); }, fields);
            if (value.is_null() || known) continue;
            json.Key(key);
            json.Raw(engine::WriteJson(value));
        }
    }

    template <typename Record, typename... Fields>
    void WriteRecord(const Record& record, const std::tuple<Fields...>& fields) {
        json.BeginObject();
        std::apply([&](const auto&... field) { (WriteField(field, record.*field.member), ...); },
                   fields);
        WriteUnknownMembers(fields);
        json.EndObject();
    }

    template <typename Field, typename Value>
    void WriteField(const Field& field, const Value& value) {
        if constexpr (std::equality_comparable<Value>) {
            if (field.omitDefault && value == Value{}) return;
        }
        if constexpr (requires(RoundedValueJsonConverter rounded) { rounded.Write(json, value); }) {
            if (field.digits >= 0) {
                json.Key(field.key);
                return RoundedValueJsonConverter(field.digits).Write(json, value);
            }
        }
        Member(field.key, value);
    }

    /// Writes `key` and its value, paired with what the value was read from.
    void Member(std::string_view key, const auto& value) {
        json.Key(key);
        const engine::Json* outer = original;
        original = MemberOf(outer, key);
        Write(value);
        original = outer;
    }

    void Write(bool value) { json.Bool(value); }
    void Write(double value) { json.Plain(value); }
    void Write(const std::string& value) { json.String(value); }

    template <typename Value>
    void Write(const std::optional<Value>& value) {
        Write(*value);
    }

    template <typename Value>
    void Write(const UserDataMap<Value>& map) {
        json.BeginObject();
        for (const auto& [key, value] : map) Member(key, value);
        json.EndObject();
    }
    /// The local float settings: sliders are rounded, and all else is exact.
    void Write(const UserDataMap<float>& values) {
        LocalSettingsFloatJsonConverter().Write(json, values);
    }

    template <typename Value>
    void Write(const Value& value) {
        if constexpr (std::is_integral_v<Value> || std::is_enum_v<Value>) {
            json.Integer(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_floating_point_v<Value>) {
            json.Plain(value);
        } else if constexpr (std::ranges::range<Value>) {
            json.BeginArray();
            const engine::Json* outer = original;
            std::size_t index = 0;
            for (const auto& element : value) {
                const bool paired = outer && outer->is_array() && index < outer->size();
                original = paired ? &(*outer)[index] : nullptr;
                Write(element);
                ++index;
            }
            original = outer;
            json.EndArray();
        } else {
            WriteRecord(value, engine::FieldsOf<Value>());
        }
    }

    JsonWriter json;
    const engine::Json* original = nullptr;  ///< what the value being written was read from
};

}  // namespace QRX::UserData
