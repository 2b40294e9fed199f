#pragma once

#include <algorithm>

namespace Tarmavion {

/// The span of one slider of the suspension screen.
struct SuspensionRange {
    float min, max;

    float Clamp(float value) const { return std::clamp(value, min, max); }
};

/// What the suspension screen lets a player set, per axle. Another player's tuning is held to the
/// same spans before it reaches this game's physics.
struct SuspensionLimits {
    static constexpr SuspensionRange Travel{0.05f, 0.35f};            ///< metres
    static constexpr SuspensionRange Stiffness{10000.0f, 100000.0f};  ///< N/m
    static constexpr SuspensionRange Incline{-10.0f, 10.0f};          ///< degrees of camber
    static constexpr SuspensionRange Offset{0.0f, 0.1f};              ///< metres outward
    static constexpr SuspensionRange Steering{20.0f, 60.0f};          ///< degrees of full lock
};

}  // namespace Tarmavion
