#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "player_data/document/user_data_values.h"
#include "player_data/document/vehicle_profile.h"

namespace QRX::UserData {

/// The header of the document. Times are written by `FormatUtc`.
struct UserDataMeta {
    int schemaVersion = UserDataConstants::SchemaVersion;
    std::int64_t saveRevision = 0;  ///< counts every change since the document was created
    std::string createdAtUtc;
    std::string updatedAtUtc;

    /// A header created and updated now.
    static UserDataMeta CreateNew();
    void EnsureDefaults();

    bool operator==(const UserDataMeta&) const = default;
};

/// The car that the player drives.
struct UserDataVehicleSelection {
    std::string carId = "vehicle_0";
    int carIndex = 0;  ///< in the vehicle roster

    void EnsureDefaults();

    bool operator==(const UserDataVehicleSelection&) const = default;
};

/// What other players may see.
struct UserDataPublicProfile {
    std::string displayName{UserDataConstants::DefaultDisplayName};
    bool hasConfirmedDisplayName = false;
    UserDataVehicleSelection selectedVehicle;
    UserDataMap<UserDataVehicleProfile> vehicles;  ///< by car id

    void EnsureDefaults();
    /// The repaired profile stored under `carId`; a new one, with `carIndex`, when there is none.
    UserDataVehicleProfile& FindOrAddVehicle(const std::string& carId, int carIndex);

    bool operator==(const UserDataPublicProfile&) const = default;
};

/// What the player has earned, and who they are to the relay.
struct UserDataPrivateData {
    int relayUserId = 0;  ///< 0: none
    std::string stableLogin;
    UserDataMap<std::int64_t> currencies;
    std::set<std::string, std::less<>> ownedItems;
    UserDataMap<int> progression;
    UserDataMap<double> stats;
    UserDataMap<bool> flags;

    bool operator==(const UserDataPrivateData&) const = default;
};

/// Settings that belong to this device.
struct UserDataLocalSettings {
    UserDataMap<int> intValues;
    UserDataMap<float> floatValues;
    UserDataMap<std::string> stringValues;
    UserDataMap<bool> boolValues;

    bool operator==(const UserDataLocalSettings&) const = default;
};

/// Everything that the game remembers about the player.
struct UserDataDocument {
    UserDataMeta meta = UserDataMeta::CreateNew();
    UserDataPublicProfile publicProfile;
    UserDataPrivateData privateData;
    UserDataLocalSettings localSettings;

    /// Repairs the document in place, leaving valid values alone and moving no record.
    void EnsureDefaults();

    bool operator==(const UserDataDocument&) const = default;
};

}  // namespace QRX::UserData
