/*
 * Gives floats their stored form and leaves commas and layout to `JsonWriter`. Lists, colors and
 * vectors send each number through the `Write` for a single float, so the choice between rounded
 * and exact is made in one place.
 */
#include "player_data/document/json_converters.h"

#include <array>
#include <cmath>

namespace QRX::UserData {

void RoundedValueJsonConverter::Write(JsonWriter& json, float value) const {
    // Indexed by the number of decimals, which the constructor limits to 0 to 4.
    static constexpr std::array<std::string_view, 5> patterns{"0", "0.#", "0.##", "0.###",
                                                              "0.####"};
    constexpr float tooLargeToRound = 0x1p96f;
    // NaN fails this comparison and infinity is not below the limit, so both reach `Plain`, which
    // writes them as strings; `Number` is for finite values. Finite values this large have no
    // fraction to round.
    if (std::abs(value) < tooLargeToRound) {
        json.Number(value, patterns[decimalPlaces]);
    } else {
        json.Plain(value);
    }
}

void RoundedValueJsonConverter::Write(JsonWriter& json, std::span<const float> values) const {
    json.BeginArray();
    for (const float value : values) Write(json, value);
    json.EndArray();
}

void RoundedValueJsonConverter::Write(JsonWriter& json, const UserDataColor& color) const {
    json.BeginObject();
    WriteMember(json, "r", color.r);
    WriteMember(json, "g", color.g);
    WriteMember(json, "b", color.b);
    WriteMember(json, "a", color.a);
    json.EndObject();
}

void RoundedValueJsonConverter::Write(JsonWriter& json, const UserDataVector3& vector) const {
    json.BeginObject();
    WriteMember(json, "x", vector.x);
    WriteMember(json, "y", vector.y);
    WriteMember(json, "z", vector.z);
    json.EndObject();
}

void RoundedValueJsonConverter::WriteMember(JsonWriter& json, std::string_view key,
                                            float value) const {
    json.Key(key);
    Write(json, value);
}

void LocalSettingsFloatJsonConverter::Write(JsonWriter& json,
                                            const UserDataMap<float>& values) const {
    json.BeginObject();
    for (const auto& [key, value] : values) {
        json.Key(key);
        // Names must match exactly. A `Volume` of 0.456 is stored as 0.46, and a `RenderDistance`
        // of 149.6 as 150.
        if (key == "Volume" || key == "GameVolume") {
            RoundedValueJsonConverter(2).Write(json, value);
        } else if (key == "RenderDistance") {
            RoundedValueJsonConverter(0).Write(json, value);
        } else {
            json.Plain(value);
        }
    }
    json.EndObject();
}

}  // namespace QRX::UserData
