#pragma once

#include <optional>
#include <ranges>
#include <string>
#include <type_traits>

#include "player_data/document/json_members.h"
#include "player_data/document/json_writer.h"

namespace QRX::UserData {

/// Writes any record that has `Members` as JSON.
class RecordWriter {
public:
    template <typename Record>
    static std::string ToText(const Record& record, JsonLayout layout = JsonLayout::Compact) {
        RecordWriter writer(layout);
        writer.Write(record);
        return writer.json.TakeText();
    }

    void operator()(std::string_view key, const auto& value) {
        json.Key(key);
        Write(value);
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
    explicit RecordWriter(JsonLayout layout) : json(layout) {}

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
            for (const auto& element : value) Write(element);
            json.EndArray();
        } else {
            json.BeginObject();
            Members(value, *this);
            json.EndObject();
        }
    }

    JsonWriter json;
};

}  // namespace QRX::UserData
