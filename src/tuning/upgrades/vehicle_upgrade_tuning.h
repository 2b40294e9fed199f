#pragma once

#include "player_data/document/vehicle_profile.h"
#include "player_data/upgrade_notices.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Turns a car's installed upgrade stages into physical values and writes them into its
/// controller. Every figure comes from the untouched roster template ("stock"), so applying again
/// never compounds.
struct VehicleUpgradeTuning {
    using Upgrades = QRX::UserData::UserDataVehicleUpgrades;
    using Powertrain = QRX::UserData::UserDataPowertrainTuning;

    /// What the stages make of a car. The last three multiply the stock wheels' values.
    struct Stats {
        float Torque = 0.0f;   ///< peak, N·m
        float Redline = 0.0f;  ///< rpm
        float Inertia = 0.0f;
        float SpeedLimit = 0.0f;   ///< km/h
        float BrakeTorque = 0.0f;  ///< N·m
        float Grip = 0.0f;
        float Spring = 0.0f;
        float Damper = 0.0f;

        bool operator==(const Stats&) const = default;
    };

    /// Raised with the car and the record once a car has been given them.
    static inline auto& Applied = VehicleUpgradeNotices::Applied;

    static Stats Calculate(const Traxvel_CarControllerV3& stock, Upgrades& state);
    /// The stages over the stock engine, with the saved gearbox. A car driven by anyone but the
    /// player is left alone.
    static void Apply(Traxvel_CarControllerV3* car, const Traxvel_CarControllerV3* stock,
                      Upgrades& state, const Powertrain& saved);
    /// What another player's car shows of its stages: engine, top speed and brakes.
    static void ApplyRemotePresentation(Traxvel_CarControllerV3* car,
                                        const Traxvel_CarControllerV3* stock, Upgrades& state);
};

}  // namespace Tarmavion
