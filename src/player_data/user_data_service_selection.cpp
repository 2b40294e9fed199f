/*
 * Remembers which vehicle is selected and finds the profile for a vehicle id or index. Both live
 * in the public profile of the current document, which Selection looks up again on each call.
 * Profiles are looked up by id: a blank id is made from the index, and a missing index is read
 * back from an id of that form. Selecting a vehicle also makes sure that its profile exists.
 */
#include <algorithm>

#include "engine/core/preferences.h"
#include "engine/core/text.h"
#include "engine/scene/world.h"
#include "player_data/legacy_preferences.h"
#include "player_data/user_data_service.h"

namespace QRX::UserData {

using namespace engine;

namespace {

UserDataVehicleSelection& Selection() {
    return UserDataService::Current().publicProfile.selectedVehicle;
}

std::string IdOrMadeFromIndex(std::string_view carId, int carIndex) {
    return IsBlank(carId) ? MakeVehicleId(carIndex) : std::string(Trim(carId));
}

/// The index that an id such as "vehicle_12" was made from; negative for any other id.
int IndexInId(std::string_view carId) {
    using UserDataConstants::VehicleIdPrefix;
    if (!carId.starts_with(VehicleIdPrefix)) return -1;
    return ParseInt(carId.substr(VehicleIdPrefix.size())).value_or(-1);
}

}  // namespace

int UserDataService::GetSelectedVehicleIndex(int fallback) {
    return Selection().carIndex >= 0 ? Selection().carIndex : fallback;
}

std::string UserDataService::GetSelectedVehicleId() {
    Selection().EnsureDefaults();
    return Selection().carId;
}

void UserDataService::SetSelectedVehicle(int carIndex, std::string_view carId,
                                         bool mirrorLegacyKeys) {
    carIndex = std::max(carIndex, 0);
    // The id is built as a new string before the old selection is overwritten, so carId may be a
    // view of the selected id itself.
    Selection() = {IdOrMadeFromIndex(carId, carIndex), carIndex};
    // Called for its side effect: the new selection gets a profile if it had none.
    GetCurrentVehicleProfile();
    if (mirrorLegacyKeys) {
        Prefs().SetInt(LegacyKeys::SelectedVehicle, carIndex);
        Prefs().SetInt(LegacyKeys::SavedCar, carIndex);
    }
    MarkDirty(false);
}

UserDataVehicleProfile& UserDataService::GetCurrentVehicleProfile() {
    return GetOrCreateVehicleProfile(Selection().carId, Selection().carIndex);
}

UserDataVehicleProfile& UserDataService::GetOrCreateVehicleProfile(std::string_view carId,
                                                                   int carIndex) {
    const UserDataVehicleSelection& selection = Selection();
    // With neither id nor index, the selected vehicle is meant. A blank id with index 3 skips this
    // and gets the id made from 3.
    if (IsBlank(carId) && carIndex < 0) carId = selection.carId;
    const std::string id = IdOrMadeFromIndex(carId, carIndex >= 0 ? carIndex : selection.carIndex);
    if (carIndex < 0) carIndex = IndexInId(id);

    UserDataVehicleProfile& profile =
        Current().publicProfile.FindOrAddVehicle(id, selection.carIndex);
    profile.carId = id;
    // An id that was not made from an index leaves carIndex negative here, and the profile then
    // keeps the index it has.
    if (carIndex >= 0) profile.carIndex = carIndex;
    return profile;
}

}  // namespace QRX::UserData
