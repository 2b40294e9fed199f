#pragma once

#include "engine/core/curve.h"
#include "player_data/document/vehicle_profile.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;
struct CarSetup;

/// The rules that turn a car's saved engine and gearbox tuning into values of its live controller,
/// always bounded by the stock values of the car's roster template, which are only ever read.
///
/// "vehicle" is the live controller of a spawned car, "factory" that of its roster template.
struct VehiclePerformanceTuning {
    using Tuning = QRX::UserData::UserDataPowertrainTuning;

    /// The controller of the vehicle's roster template, or null for a car outside the roster.
    static const Traxvel_CarControllerV3* FactoryFor(const Traxvel_CarControllerV3* vehicle);
    /// The controller of the roster template at an index, or null.
    static const Traxvel_CarControllerV3* FactoryAt(int rosterIndex);

    /// The controller's values as a tuning, with neither part in force.
    static Tuning Capture(const CarSetup& controller);
    /// A copy of the factory's torque curve, or a curve through its idle, peak and redline.
    static engine::SharedCurve FactoryCurve(const CarSetup& factory);
    static engine::SharedCurve CopyCurve(const engine::Curve& curve);

    /// A copy of `tuning` held within the limits that `stock` allows; non-finite values become
    /// stock ones.
    static Tuning SanitizeUsingDefaults(const Tuning& tuning, const CarSetup& factory,
                                        const Tuning& stock);
    static Tuning Sanitize(const Tuning& tuning, const CarSetup& factory);

    /// Writes the sanitised tuning into the vehicle, and gives it. The restore switches put the
    /// factory's engine or gearbox back where the tuning does not set them. Nothing is done, and
    /// `tuning` comes back as it is, without a vehicle or factory or for a car driven by another.
    static Tuning ApplyUsingDefaults(Traxvel_CarControllerV3* vehicle,
                                     const Traxvel_CarControllerV3* factory, const Tuning& tuning,
                                     const Tuning& stock, bool restoreEngine,
                                     bool restoreTransmission);
    static void Apply(Traxvel_CarControllerV3* vehicle, const Traxvel_CarControllerV3* factory,
                      const Tuning& tuning, bool restoreEngine, bool restoreTransmission);
    /// Gives a player's car its saved upgrade stages and gearbox: what a car needs once spawned.
    static void ApplySaved(Traxvel_CarControllerV3* vehicle);

    /// How much faster the vehicle's top gear runs than the factory's: 1 where that is senseless.
    static float GearboxSpeedScale(const CarSetup* vehicle, const CarSetup* factory);

    /// Metric horsepower of a torque (N·m) at an engine speed.
    static float PowerHp(float torque, float rpm);
    /// The curve's peak power between two engine speeds, in horsepower per tonne; 0 where that is
    /// senseless.
    static float PowerToWeight(const engine::Curve* torqueCurve, float minRpm, float maxRpm,
                               float massKg);
    /// `fallback` for a value that is not finite, then held within [min, max]; where the bounds
    /// cross, the lower one wins.
    static float FiniteClamp(float value, float min, float max, float fallback);
};

}  // namespace Tarmavion
