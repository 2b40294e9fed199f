#pragma once

#include <string>
#include <vector>

#include "vehicle_sim/core/settings_asset.h"

namespace engine {
class Sheet;
}

namespace Tarmavion::Garage {

/// What the roster's cars cost. A car that is not listed is free.
struct GarageVehicleCatalog : SettingsAsset<GarageVehicleCatalog> {
    static constexpr const char* ResourcePath = "GarageVehicleCatalog";

    /// Either way unlocks the car for good.
    struct Offer {
        int vehicleIndex = 0;
        int coinPrice = 0;    ///< 0: not for coins
        int rewardedAds = 0;  ///< 0: not for ads

        std::string ItemKey() const;
    };

    std::vector<Offer> offers;

    /// The first offer for a roster index; null for a free car.
    const Offer* Find(int index) const;
};

void ReadSheet(const engine::Sheet& sheet, GarageVehicleCatalog::Offer& offer);

}  // namespace Tarmavion::Garage
