#pragma once

#include <limits>

#include "engine/core/math.h"

namespace Tarmavion::FreeRoam {

/// Follows a car off the ground and back, and tells how long a clean jump stayed in the air.
class JumpTracker {
public:
    static constexpr double MinimumAirSeconds = 0.9;
    static constexpr double MaximumAirSeconds = 8.0;

    /// The airtime of a jump that just landed upright within the limits, else 0.
    double Sample(bool grounded, bool isUpright, double now);
    void Reset() { airborneSince = std::numeric_limits<double>::quiet_NaN(); }
    bool Airborne() const { return airborneSince == airborneSince; }

    /// 10 XP from 0.9 s, 10 more for each further half second, at most 30.
    static int Xp(double airSeconds);

private:
    double airborneSince = std::numeric_limits<double>::quiet_NaN();
};

/// A landmark pays this much once, when first driven into.
struct LandmarkRules {
    static constexpr int Coins = 1000;
    static constexpr int Xp = 100;
    static constexpr float HalfHeight = 25.0f;

    /// Less than 25 m above or below the landmark and within its radius across.
    static bool Contains(engine::Vec3 centre, float radius, engine::Vec3 position);
};

/// What a street prop or board does when the player's car knocks it, and what it pays.
struct SmashableRules {
    enum class Kind : int { Prop = 0, RewardBoard = 1, XpBoard = 2 };

    struct Pay {
        int Coins = 0;
        int Xp = 0;
    };

    static constexpr float MinimumHitSpeed = 2.5f;
    static constexpr float RespawnDistance = 60.0f;
    /// Each link of a stack flies off with this share of the velocity of the one that hit it.
    static constexpr float StackShare = 0.75f;

    /// Whether a car moving with this velocity is fast enough to knock a prop.
    static bool Hits(engine::Vec3 carVelocity);
    /// The prop's velocity: a share of the car's, and a lift that grows with its speed.
    static engine::Vec3 LaunchVelocity(engine::Vec3 carVelocity, float launch);
    /// The spin a knock gives, a radius to scale a random point of the unit sphere with.
    static float SpinSpeed(float carSpeed);
    /// Whether a smashed prop may come back: the player's car is gone or 60 m away.
    static bool MayRespawn(bool hasPlayer, engine::Vec3 player, engine::Vec3 home);
    /// Boards pay coins and more XP than a plain prop.
    static Pay PayFor(Kind kind);
};

}  // namespace Tarmavion::FreeRoam
