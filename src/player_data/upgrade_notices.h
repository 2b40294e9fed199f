#pragma once

#include "engine/core/signal.h"
#include "player_data/document/vehicle_profile.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// What the modules below the tuning shop may hear from it.
struct VehicleUpgradeNotices {
    /// A car has been given the figures of these upgrades; null stands for none.
    static inline engine::Signal<Traxvel_CarControllerV3&,
                                 const QRX::UserData::UserDataVehicleUpgrades*>
        Applied;
};

}  // namespace Tarmavion
