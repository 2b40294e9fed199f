/*
 * Finds the offer for a car and reads offers from a sheet. Reading takes the index first, then the
 * prices named in the field table, and then checks all three numbers together.
 */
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
    // Points into the offers vector, so the result holds only until that vector changes.
    return found == offers.end() ? nullptr : &*found;
}

// The index is left out here because ReadSheet requires it by itself.
constexpr auto Fields(std::type_identity<GarageVehicleCatalog::Offer>) {
    using engine::Member;
    using R = GarageVehicleCatalog::Offer;
    return std::tuple{
        Member("coinPrice", &R::coinPrice),
        Member("rewardedAds", &R::rewardedAds),
    };
}

void ReadSheet(const engine::Sheet& sheet, GarageVehicleCatalog::Offer& offer) {
    offer.vehicleIndex = sheet.Require<int>("vehicleIndex");
    sheet.ReadFields(offer);
    // The smallest of the three stands for all: 2, -5 and 0 give -5, which fails.
    if (std::min({offer.vehicleIndex, offer.coinPrice, offer.rewardedAds}) < 0) {
        sheet.Fail("must have no number below 0");
    }
}

}  // namespace Tarmavion::Garage
