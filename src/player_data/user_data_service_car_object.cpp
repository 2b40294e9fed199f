#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "player_data/car_id.h"
#include "player_data/user_data_service.h"
#include "vehicle_sim/car/car_controller.h"

namespace QRX::UserData {

using namespace engine;

namespace {

struct Roster {
    UserDataService::RosterLookup lookup;
};

template <typename Wanted>
Wanted* FindAboveOrBelow(Object& owner) {
    Wanted* above = owner.GetInParents<Wanted>();
    return above ? above : owner.GetInChildren<Wanted>(Inactive::Include);
}

/// Empty when the object does not say which car it is.
std::string IdOfCarObject(Object& owner) {
    const auto* explicitId = FindAboveOrBelow<Tarmavion::CarID>(owner);
    if (explicitId && !explicitId->carID.empty()) return explicitId->carID;

    const auto* car = FindAboveOrBelow<Tarmavion::Traxvel_CarControllerV3>(owner);
    const UserDataService::RosterLookup& lookup = PerRun<Roster>().lookup;
    const int rosterIndex = car && lookup ? lookup(*car) : -1;
    return rosterIndex >= 0 ? MakeVehicleId(rosterIndex) : "";
}

}  // namespace

void UserDataService::SetRosterLookup(RosterLookup lookup) {
    PerRun<Roster>().lookup = std::move(lookup);
}

std::string UserDataService::ResolveVehicleId(Object* owner, int fallbackIndex) {
    if (std::string id = owner ? IdOfCarObject(*owner) : ""; !id.empty()) return id;
    const UserDataVehicleSelection& selection = Current().publicProfile.selectedVehicle;
    if (!selection.carId.empty()) return selection.carId;
    return MakeVehicleId(fallbackIndex >= 0 ? fallbackIndex : selection.carIndex);
}

}  // namespace QRX::UserData
