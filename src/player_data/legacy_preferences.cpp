/*
 * Copies the car choice, its wheels and a few settings from flat preferences into a user data
 * document, without writing anything back to the preferences.
 */
#include "player_data/legacy_preferences.h"

#include <algorithm>

#include "engine/core/preferences.h"
#include "player_data/document/user_data_document.h"

namespace QRX::UserData {

void MigrateLegacyStaticKeys(const engine::Preferences& preferences, UserDataDocument& document) {
    const int olderIndex = preferences.GetInt(LegacyKeys::SavedCar);
    // SelectedVehicle wins and SavedCar is only its default. A negative index is raised to 0, so a
    // stored -1 selects car 0.
    const int carIndex = std::max(preferences.GetInt(LegacyKeys::SelectedVehicle, olderIndex), 0);
    const std::string carId = MakeVehicleId(carIndex);
    document.publicProfile.selectedVehicle = {carId, carIndex};

    int& wheels = document.publicProfile.FindOrAddVehicle(carId, carIndex).cosmetics.wheelSetIndex;
    // The vehicle's present wheel index is the default, so a missing key leaves it unchanged.
    wheels = preferences.GetInt(LegacyKeys::SavedWheels, wheels);

    UserDataLocalSettings& settings = document.localSettings;
    for (const char* key : {"GraphicsQuality", "AnisoLevel", "TextureQuality", "VSync"}) {
        if (preferences.Has(key)) settings.intValues[key] = preferences.GetInt(key);
    }
    for (const char* key : {"RenderDistance", "Volume", "GameVolume"}) {
        if (preferences.Has(key)) settings.floatValues[key] = preferences.GetFloat(key);
    }
}

}  // namespace QRX::UserData
