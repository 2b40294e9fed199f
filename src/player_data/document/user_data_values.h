#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace QRX::UserData {

namespace UserDataConstants {
inline constexpr int SchemaVersion = 1;
inline constexpr std::string_view PrefsKey = "QRX.UserData.v1";
inline constexpr std::string_view RelayProfilePrefix = "J2:";
inline constexpr std::string_view VehicleIdPrefix = "vehicle_";
/// The display name of a player who has not chosen one.
inline constexpr std::string_view DefaultDisplayName = "Player";
}  // namespace UserDataConstants

/// A map of the document. Its entries never move, so callers may hold on to them.
template <typename Value>
using UserDataMap = std::map<std::string, Value, std::less<>>;

template <typename Value>
std::optional<Value> ValueAt(const UserDataMap<Value>& map, std::string_view key) {
    const auto found = map.find(key);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

/// "vehicle_" and the roster index, a negative one taken as 0.
std::string MakeVehicleId(int carIndex);

/// A colour as the document stores it.
struct UserDataColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static constexpr UserDataColor White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr UserDataColor TransparentWhite() { return {1.0f, 1.0f, 1.0f, 0.0f}; }
    static UserDataColor FromEngineColor(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }
    engine::Color ToEngineColor() const { return {r, g, b, a}; }

    /// Becomes `fallback` as a whole when any component is not finite.
    void EnsureFinite(const UserDataColor& fallback);
    /// Each component held to 0..1, one that is not a number taken as 0: what another player's
    /// colour may show as.
    engine::Color ToBoundedEngineColor() const;

    bool operator==(const UserDataColor&) const = default;
};

/// A vector as the document stores it.
struct UserDataVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr UserDataVector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static UserDataVector3 FromEngineVector(const engine::Vec3& v) { return {v.x, v.y, v.z}; }
    engine::Vec3 ToEngineVector() const { return {x, y, z}; }

    bool operator==(const UserDataVector3&) const = default;
};

}  // namespace QRX::UserData
