#pragma once

#include <string_view>

namespace engine {
class Preferences;
}

namespace QRX::UserData {

struct UserDataDocument;

/// The plain preferences in which earlier versions of the game kept the player's car.
namespace LegacyKeys {
inline constexpr std::string_view SelectedVehicle = "SelectedTraxvelVehicle";
inline constexpr std::string_view SavedCar = "SaveCar";
inline constexpr std::string_view SavedWheels = "SaveWheels";
}  // namespace LegacyKeys

/// Fills a new document with the car and the settings that earlier versions stored.
void MigrateLegacyStaticKeys(const engine::Preferences& preferences, UserDataDocument& document);

}  // namespace QRX::UserData
