/*
 * Scores a slide, tests a collision and rounds a payout, with no state between calls. The rate
 * first passes a set of limits that give 0, then adds up a fixed share, a speed share and an angle
 * share. Speeds come in as m/s and are compared in km/h.
 */
#include "modes/drift/rules/drift_reward_rules.h"

#include <algorithm>
#include <cmath>

namespace Tarmavion::Drifting::DriftRewardRules {
namespace {

constexpr double MinimumSpeedKmh = 25.0;
constexpr double FullSpeedKmh = 100.0;
constexpr double MinimumAngle = 15.0;  ///< degrees
constexpr double FullAngle = 60.0;
constexpr double MaximumAngle = 75.0;
constexpr double DegreesPerRadian = 57.29577951308232;
constexpr double LargestPayableTens = 214748364.0;

}  // namespace

double Rate(float forwardMetresPerSecond, float sidewaysMetresPerSecond, float upright,
            int groundedWheels) {
    if (std::isnan(forwardMetresPerSecond) || std::isnan(sidewaysMetresPerSecond) ||
        std::isnan(upright)) {
        return 0.0;
    }
    if (forwardMetresPerSecond <= 0.0f || upright < 0.5f || groundedWheels < 2) return 0.0;

    const double forward = forwardMetresPerSecond;
    const double sideways = sidewaysMetresPerSecond;
    const double speed = std::sqrt(forward * forward + sideways * sideways) * 3.6;
    const double angle = std::atan2(std::abs(sideways), forward) * DegreesPerRadian;
    if (speed < MinimumSpeedKmh || std::isinf(speed) || angle < MinimumAngle ||
        angle > MaximumAngle) {
        return 0.0;
    }
    const double speedFactor =
        std::min(1.0, (speed - MinimumSpeedKmh) / (FullSpeedKmh - MinimumSpeedKmh));
    const double angleFactor = std::min(1.0, (angle - MinimumAngle) / (FullAngle - MinimumAngle));
    // The lowest qualifying slide, 25 km/h at 15 degrees, gives 20 * 0.8 = 16 coins per second;
    // 100 km/h at 60 degrees gives 100 * 0.8 = 80, the ceiling.
    return (20.0 + 40.0 * speedFactor + 40.0 * angleFactor) * 0.8;
}

bool IsCrash(double horizontalImpulseX, double horizontalImpulseZ, double vehicleMass) {
    // The negated test also rejects a NaN mass.
    if (!(vehicleMass > 0.0)) return false;
    const double limit = MinimumCrashVelocityChange * vehicleMass;
    return horizontalImpulseX * horizontalImpulseX + horizontalImpulseZ * horizontalImpulseZ >=
           limit * limit;
}

int RoundDown(double coins) {
    if (std::isnan(coins) || coins < 10.0) return 0;
    // The cap is applied before the cast, which would otherwise be undefined for huge values; 10 *
    // 214748364 = 2147483640 still fits an int. 57.9 coins pay 50.
    return 10 * static_cast<int>(std::min(LargestPayableTens, std::floor(coins / 10.0)));
}

}  // namespace Tarmavion::Drifting::DriftRewardRules
