#pragma once

#include <vector>

#include "engine/core/math.h"

namespace Tarmavion::FreeRoam {

/// What one crate pays.
struct AirdropReward {
    int Coins = 0;
    int Xp = 0;
    bool Rare = false;
};

/// When supply crates fall, where they land, how they fall and what they hold.
struct AirdropRules {
    static constexpr double FirstDelay = 75.0;
    static constexpr double Interval = 150.0;
    static constexpr double FallSeconds = 9.0;
    static constexpr double LifetimeSeconds = 120.0;
    static constexpr double MinDistance = 150.0;
    static constexpr double MaxDistance = 450.0;
    /// Driving time before another try when no spot suited.
    static constexpr double RetryDelay = 20.0;
    static constexpr float PickupRadius = 5.0f;

    /// Half the crates are small, 38 in 100 rich in XP and the rest rare.
    static AirdropReward Roll(int roll);
    /// A spot in the distance band chosen by the roll; else the nearest at least 75 m away; else
    /// -1.
    static int PickSpot(const std::vector<float>& distances, int roll);
    /// The crate's height above its landing point: falling fast at first, at rest after the fall.
    static float FallHeight(float startHeight, float elapsed);
    /// Whether a car at `position` reaches a crate standing `crateHeight` above `target`.
    static bool InReach(engine::Vec3 target, float crateHeight, engine::Vec3 position);
};

}  // namespace Tarmavion::FreeRoam
