#pragma once

#include <span>
#include <stdexcept>

#include "player_data/document/json_writer.h"
#include "player_data/document/user_data_values.h"

namespace QRX::UserData {

/// Writes floats rounded to a few decimals, which keeps a profile small enough for the relay.
class RoundedValueJsonConverter {
public:
    constexpr explicit RoundedValueJsonConverter(int decimalPlaces) : decimalPlaces(decimalPlaces) {
        if (decimalPlaces < 0 || decimalPlaces > 4) throw std::out_of_range("decimalPlaces");
    }

    void Write(JsonWriter& json, float value) const;
    void Write(JsonWriter& json, std::span<const float> values) const;
    void Write(JsonWriter& json, const UserDataColor& color) const;
    void Write(JsonWriter& json, const UserDataVector3& vector) const;

private:
    void WriteMember(JsonWriter& json, std::string_view key, float value) const;

    int decimalPlaces;
};

/// Writes the local float settings: sliders are rounded, and all else is exact.
class LocalSettingsFloatJsonConverter {
public:
    void Write(JsonWriter& json, const UserDataMap<float>& values) const;
};

}  // namespace QRX::UserData
