#include "shell/garage/vehicle_catalog.h"

#include <algorithm>

#include "engine/core/sheet.h"
#include "shell/garage/vehicle_access.h"

namespace Tarmavion::Garage {

std::string GarageVehicleCatalog::Offer::ItemKey() const {
    return GarageVehicleAccess::ItemKey(vehicleIndex);
}

const GarageVehicleCatalog::Offer* GarageVehicleCatalog::Find(int index) const {
    const auto found = std::ranges::find(offers, index, &Offer::vehicleIndex);
    return found == offers.end() ? nullptr : &*found;
}

void ReadSheet(const engine::Sheet& sheet, GarageVehicleCatalog::Offer& offer) {
    offer.vehicleIndex = sheet.Require<int>("vehicleIndex");
    sheet.Read("coinPrice", offer.coinPrice);
    sheet.Read("rewardedAds", offer.rewardedAds);
    if (std::min({offer.vehicleIndex, offer.coinPrice, offer.rewardedAds}) < 0) {
        sheet.Fail("must have no number below 0");
    }
}

}  // namespace Tarmavion::Garage
