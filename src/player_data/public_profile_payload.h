#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "player_data/document/user_data_document.h"

namespace QRX::UserData {

/// A player's name and car, as the others in a room receive them.
struct RelayPublicProfilePayload {
    int version = 1;
    std::string displayName{UserDataConstants::DefaultDisplayName};
    std::optional<UserDataVehicleProfile> vehicle;
    bool supportsWheelSuspension = false;
    std::string scratchSnapshot;  ///< empty: none

    bool operator==(const RelayPublicProfilePayload&) const = default;
};

/// Makes the local player's public profile, and reads those of others.
class PublicProfilePayloadBuilder {
public:
    /// With a copy of the selected car, or of the roster's car at an override of 0 or more.
    /// A car without a profile gets one, which is saved with the next change.
    static RelayPublicProfilePayload BuildPayload(UserDataDocument& document,
                                                  int vehicleIndexOverride = -1);
    /// The same from the current document.
    static RelayPublicProfilePayload BuildPayload(int vehicleIndexOverride = -1);

    static std::string ToJson(const RelayPublicProfilePayload& payload = BuildPayload());
    /// "J2:" and the Base64 of the JSON.
    static std::string ToRelayProfileString(
        const RelayPublicProfilePayload& payload = BuildPayload());

    /// Reads the relay form or bare JSON; none when it is neither. Every float of the result is
    /// finite, but nothing else is checked: names, indices and amounts are the sender's word.
    static std::optional<RelayPublicProfilePayload> TryParseRelayProfile(
        std::string_view relayProfile);
};

}  // namespace QRX::UserData
