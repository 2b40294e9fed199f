#pragma once

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>

#include "engine/core/json.h"
#include "player_data/document/json_members.h"
#include "player_data/document/json_writer.h"

namespace QRX::UserData {

/// Writes any record that has `Members` as JSON.
///
/// Given the JSON that the record was read from, it also writes back what the reader did not know
/// of it: the keys of each record that are none of its members, at any depth. Entries that a map
/// or a list has lost are not brought back.
class RecordWriter {
public:
    template <typename Record>
    static std::string ToText(const Record& record, JsonLayout layout = JsonLayout::Compact,
                              const engine::Json* readFrom = nullptr) {
        RecordWriter writer(layout);
        writer.original = readFrom;
        writer.Write(record);
        return writer.json.TakeText();
    }

    void operator()(std::string_view key, const auto& value) {
        json.Key(key);
        const engine::Json* outer = original;
        original = MemberOf(outer, key);
        Write(value);
        original = outer;
    }

    void operator()(std::string_view key, const auto& value, const auto& converter) {
        json.Key(key);
        converter.Write(json, value);
    }

    template <typename Value>
    void UnlessDefault(std::string_view key, const Value& value, const auto&... converter) {
        if (value != Value{}) (*this)(key, value, converter...);
    }

private:
    /// Collects the keys of a record's members.
    struct KeyList {
        std::vector<std::string_view> keys;
        void operator()(std::string_view key, const auto&, const auto&...) { keys.push_back(key); }
        void UnlessDefault(std::string_view key, const auto&, const auto&...) {
            keys.push_back(key);
        }
    };

    explicit RecordWriter(JsonLayout layout) : json(layout) {}

    static const engine::Json* MemberOf(const engine::Json* object, std::string_view key) {
        if (!object || !object->is_object()) return nullptr;
        const auto found = object->find(key);
        return found == object->end() ? nullptr : &*found;
    }

    template <typename Record>
    void WriteUnknownMembers(const Record& record) {
        if (!original || !original->is_object()) return;
        KeyList known;
        Members(record, known);
        for (const auto& [key, value] : original->items()) {
            if (value.is_null() || std::ranges::find(known.keys, key) != known.keys.end()) continue;
            json.Key(key);
            json.Raw(engine::WriteJson(value));
        }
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
        for (const auto& [key, value] : map) (*this)(key, value);
        json.EndObject();
    }

    template <typename Value>
    void Write(const Value& value) {
        if constexpr (std::is_integral_v<Value> || std::is_enum_v<Value>) {
            json.Integer(static_cast<std::int64_t>(value));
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
            json.BeginObject();
            Members(value, *this);
            WriteUnknownMembers(value);
            json.EndObject();
        }
    }

    JsonWriter json;
    const engine::Json* original = nullptr;  ///< what the value being written was read from
};

}  // namespace QRX::UserData
