/*
 * Decides whether a car is parked and what the job pays. `FitsBay` runs its cheap rejections first
 * and then compares the turned footprint with the bay. `TargetSeconds` and `RewardCoins` each work
 * out the allowed time from the same constants, so a change to that formula has to be made in
 * both. Values that are not finite fail the fit, or take a fixed fallback in the time and pay
 * sums.
 */
#include "modes/shared/rules/career_parking_rules.h"

#include <algorithm>
#include <cmath>

namespace Tarmavion::Career::CareerParkingRules {
namespace {

constexpr float BaseSeconds = 45.0f;
constexpr float SecondsPerMetre = 0.125f;
constexpr float MaxHeadingDeviation = 10.0f;  ///< degrees
constexpr float LineAllowance = 0.0001f;      ///< metres, so that touching a line still fits

/// How far the car turns away from the bay's axis, whichever way along it the car points.
float HeadingDeviation(float angleDegrees) {
    // Wraps any angle into one turn, so -350 becomes 10. Further down, 175 folds to 5 and 270 to
    // 90.
    float a = angleDegrees - std::floor(angleDegrees / 360.0f) * 360.0f;
    // Rounding in the line above may land slightly outside the range.
    a = std::clamp(a, 0.0f, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    const float d = std::abs(a);
    return std::min(d, 180.0f - d);
}

bool AllFinite(engine::Vec3 center, engine::Vec3 half, float angle, engine::Vec2 bay, float speed,
               float upright) {
    return engine::IsFinite(center) && engine::IsFinite(half) && std::isfinite(angle) &&
           std::isfinite(bay.x) && std::isfinite(bay.y) && std::isfinite(speed) &&
           std::isfinite(upright);
}

}  // namespace

bool FitsBay(engine::Vec3 localCenter, engine::Vec3 carHalfExtents, float angleDegrees,
             engine::Vec2 baySize, float speed, float uprightDot) {
    if (!AllFinite(localCenter, carHalfExtents, angleDegrees, baySize, speed, uprightDot)) {
        return false;
    }
    // The speed's size is tested, so a car rolling backwards is refused as well.
    if (!(uprightDot > 0.95f) || std::abs(speed) > 0.35f) return false;
    if (!(carHalfExtents.x > 0.0f && carHalfExtents.y >= 0.0f && carHalfExtents.z > 0.0f)) {
        return false;
    }
    if (!(baySize.x > 0.0f && baySize.y > 0.0f) || std::abs(localCenter.y) > 1.5f) return false;

    const float deviation = HeadingDeviation(angleDegrees);
    if (deviation > MaxHeadingDeviation) return false;

    // The rotated footprint's reach along each bay axis.
    const float c = std::cos(deviation * 0.017453292f);
    // Turning makes the car reach further: half sizes of 1 by 2.25 m at 10 degrees reach about
    // 1.38 m across, so the bay must be some 2.75 m wide instead of 2 m.
    const float s = std::sin(deviation * 0.017453292f);
    const float hx = carHalfExtents.x;
    const float hz = carHalfExtents.z;
    return std::abs(localCenter.x) + hx * c + hz * s <= baySize.x / 2.0f + LineAllowance &&
           std::abs(localCenter.z) + hz * c + hx * s <= baySize.y / 2.0f + LineAllowance;
}

float TargetSeconds(float plannedMetres) {
    if (!std::isfinite(plannedMetres)) return BaseSeconds;
    return BaseSeconds + SecondsPerMetre * std::max(0.0f, plannedMetres);
}

int RewardCoins(float plannedMetres, float elapsedSeconds, int hits, float impactSeverity) {
    const float p = std::isfinite(plannedMetres) && plannedMetres >= 0.0f ? plannedMetres : 0.0f;
    // Only the paid distance is capped. A job of 3000 m is paid as 2000 m, yet its allowed time of
    // 420 s counts the full length.
    const float distance = std::min(p, 2000.0f);

    float time = 0.65f;
    if (std::isfinite(elapsedSeconds)) {
        const float r = std::max(0.0f, elapsedSeconds) / (BaseSeconds + SecondsPerMetre * p);
        // Both branches give 1 at r = 1, so the pay has no jump at the target time. The factor is
        // 1.15 at r = 0 and reaches its floor of 0.65 at r = 3.
        time = r <= 1.0f ? 1.0f + 0.15f * (1.0f - r) : std::max(0.65f, 1.0f - 0.175f * (r - 1.0f));
    }

    float penalty = 0.2f;
    if (std::isfinite(impactSeverity)) {
        // Two hits with a severity of 4 leave 1 - 0.1 - 0.05 = 0.85. The root makes further
        // severity cost less and less.
        penalty = 1.0f - 0.05f * static_cast<float>(std::max(0, hits)) -
                  0.025f * std::sqrt(std::max(0.0f, impactSeverity));
        penalty = std::max(penalty, 0.2f);
    }

    const float tenths = (4.0f * distance + 4000.0f) * time * penalty / 10.0f;
    // Rounding in tens keeps the multiple of 10: 400 m in half the allowed time without knocks is
    // 5600 * 1.075 / 10 = 602, so 6020 coins.
    return 10 * static_cast<int>(std::nearbyint(static_cast<double>(tenths)));
}

}  // namespace Tarmavion::Career::CareerParkingRules
