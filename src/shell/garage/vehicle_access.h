#pragma once

#include <string>
#include <string_view>

#include "player_data/wallet.h"
#include "shell/garage/vehicle_catalog.h"

/// The rules of owning cars. A null offer is a free car. Nothing here saves: a caller that is told
/// true has changed the document, and saves it.
namespace Tarmavion::Garage::GarageVehicleAccess {

using Offer = GarageVehicleCatalog::Offer;
using PrivateData = QRX::UserData::UserDataPrivateData;

inline constexpr std::string_view MigrationFlag = "garage.unlocks.v4";

/// Names a car among the owned items, and its count of watched ads.
std::string ItemKey(int index);

bool IsOwned(const PrivateData& data, const Offer* offer);
/// The ads watched towards the car, within 0 and the number that it takes.
int Progress(const PrivateData& data, const Offer* offer);

/// Buys the car for coins, without selecting it.
bool Purchase(PrivateData& data, const Offer* offer);
/// Counts one watched ad; the last one unlocks the car.
bool CompleteReward(PrivateData& data, const Offer* offer);
/// Once for each document, grants the selected car: saves older than the prices keep theirs.
bool PreserveExistingSelection(PrivateData& data, int selectedIndex);

}  // namespace Tarmavion::Garage::GarageVehicleAccess
