#pragma once

/// How a sliding car earns coins: the coin rate of one moment of a drift, the crash test, and
/// the rounding every payout passes through.
namespace Tarmavion::Drifting::DriftRewardRules {

/// The horizontal velocity change, m/s, that makes a collision a crash rather than a brush.
inline constexpr double MinimumCrashVelocityChange = 3.0;

/// Coins per second for a car moving `forward` and `sideways` m/s along its flattened axes,
/// with `upright` the height of its up vector and `groundedWheels` wheels on the ground.
/// 0 when the car is not drifting: reversing, tipped, airborne, too slow or too square.
double Rate(float forwardMetresPerSecond, float sidewaysMetresPerSecond, float upright,
            int groundedWheels);

/// Whether a collision's horizontal impulse changed the car's velocity by at least
/// `MinimumCrashVelocityChange`. Never for a car without mass.
bool IsCrash(double horizontalImpulseX, double horizontalImpulseZ, double vehicleMass);

/// Coins payable: a non-negative multiple of 10 that fits a signed 32-bit integer; the remainder
/// below 10 is dropped.
int RoundDown(double coins);

}  // namespace Tarmavion::Drifting::DriftRewardRules
