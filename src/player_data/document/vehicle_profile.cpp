/*
 * Repairs one car's profile from the top down: an empty id is filled, non-finite colours take a
 * fallback, and upgrade levels are clamped.
 */
#include "player_data/document/vehicle_profile.h"

#include <algorithm>

namespace QRX::UserData {

void UserDataVehicleCosmetics::EnsureDefaults() {
    paintColor.EnsureFinite(UserDataColor::White());
    wheelColor.EnsureFinite(UserDataColor::White());
}

void UserDataVehicleUpgrades::Sanitize() {
    for (int part = 0; part < PartCount; ++part) {
        owned[part] = std::clamp(owned[part], 0, MaxLevel);
        // The owned level must be clamped first, as it is the upper bound here. Owned 9, installed
        // 7 and rewarded 3 become 5, 5 and 0; with owned 2 they become 2, 2 and 1.
        installed[part] = std::clamp(installed[part], 0, owned[part]);
        const int mostViews = owned[part] == MaxLevel ? 0 : RewardedAdsRequired - 1;
        rewarded[part] = std::clamp(rewarded[part], 0, mostViews);
    }
}

UserDataVehicleUpgrades UserDataVehicleUpgrades::Copy() const {
    UserDataVehicleUpgrades copy = *this;
    copy.Sanitize();
    return copy;
}

void UserDataVehicleLoadout::EnsureDefaults() {
    paint.EnsureFinite(UserDataColor::TransparentWhite());
}

void UserDataVehicleTuning::EnsureDefaults() {
    if (upgrades.version <= 0) {
        // Setting the version to 1 keeps the next repair from wiping the upgrades again.
        upgrades = {.version = 1};
        powertrain.hasEngine = false;
        vehicleLoadout.engineLevel = 0;
        vehicleLoadout.handlingLevel = 0;
        vehicleLoadout.brakeLevel = 0;
    }
    upgrades.Sanitize();
    vehicleLoadout.EnsureDefaults();
}

void UserDataVehicleProfile::EnsureDefaults(std::string_view fallbackCarId) {
    if (carId.empty()) carId = fallbackCarId.empty() ? MakeVehicleId(carIndex) : fallbackCarId;
    cosmetics.EnsureDefaults();
    tuning.EnsureDefaults();
}

}  // namespace QRX::UserData
