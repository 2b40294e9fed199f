/*
 * Creates the document's header and repairs the document in place. Repair runs down from the
 * document through the header and the public profile to each vehicle, and does not touch private
 * data or local settings.
 */
#include "player_data/document/user_data_document.h"

#include "engine/scene/time.h"
#include "player_data/document/timestamp.h"

namespace QRX::UserData {

UserDataMeta UserDataMeta::CreateNew() {
    const std::string now = FormatUtc(engine::Time::Utc());
    return {.createdAtUtc = now, .updatedAtUtc = now};
}

void UserDataMeta::EnsureDefaults() {
    if (schemaVersion <= 0) schemaVersion = UserDataConstants::SchemaVersion;
    if (createdAtUtc.empty()) createdAtUtc = FormatUtc(engine::Time::Utc());
    // Relies on the line above: when both times are empty, the two end up equal.
    if (updatedAtUtc.empty()) updatedAtUtc = createdAtUtc;
}

void UserDataVehicleSelection::EnsureDefaults() {
    if (carId.empty()) carId = MakeVehicleId(carIndex);
}

void UserDataPublicProfile::EnsureDefaults() {
    if (displayName.empty()) displayName = UserDataConstants::DefaultDisplayName;
    selectedVehicle.EnsureDefaults();
    for (auto& [carId, profile] : vehicles) profile.EnsureDefaults(carId);
}

UserDataVehicleProfile& UserDataPublicProfile::FindOrAddVehicle(const std::string& carId,
                                                                int carIndex) {
    const auto [entry, added] = vehicles.try_emplace(carId);
    UserDataVehicleProfile& profile = entry->second;
    if (added) {
        // A new profile already holds "vehicle_0", which the repair below would keep as a filled
        // id, so the key must be written here.
        profile.carId = carId;
        profile.carIndex = carIndex;
    }
    profile.EnsureDefaults(carId);
    return profile;
}

void UserDataDocument::EnsureDefaults() {
    meta.EnsureDefaults();
    publicProfile.EnsureDefaults();
}

}  // namespace QRX::UserData
