#pragma once

#include <string_view>

#include "player_data/public_profile_payload.h"

namespace engine {
class Component;
class Object;
class Template;
}  // namespace engine

namespace QRX::Multiplayer {

/// Dresses a remote player's car from their public profile through the same appearance and
/// tuning parts that the garage uses, by their entry points that save nothing.
namespace RemoteProfileApplier {

using Payload = UserData::RelayPublicProfilePayload;

/// The relay form ("J2:" and Base64) or bare JSON; false for empty or malformed text.
bool TryParse(std::string_view relayProfile, Payload& payload);
bool ApplyToVehicle(engine::Object& vehicleRoot, std::string_view relayProfile,
                    const engine::Template* stockTemplate = nullptr);
/// False without a car entry. `stockTemplate` is the roster car the profile's car was made from.
bool ApplyToVehicle(engine::Object& vehicleRoot, const Payload& payload,
                    const engine::Template* stockTemplate = nullptr);

/// Whether a script of the car's appearance keeps running while another player drives it.
bool KeepsOnRemoteCar(const engine::Component& component);

}  // namespace RemoteProfileApplier

}  // namespace QRX::Multiplayer
