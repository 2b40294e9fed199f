/*
 * Judges jumps, landmark visits and knocked props, and sets what jumps and props pay. Only the
 * jump tracker keeps state, the moment of take-off, so `Sample` has to see both airborne and
 * grounded states with `now` moving forward. The airtime it returns on landing is in the seconds
 * that `Xp` takes; the other rules are pure functions of their arguments.
 */
#include "modes/free_roam/rules/city_reward_rules.h"

#include <algorithm>
#include <cmath>

namespace Tarmavion::FreeRoam {

double JumpTracker::Sample(bool grounded, bool isUpright, double now) {
    if (grounded) {
        if (!Airborne()) return 0.0;
        const double air = now - airborneSince;
        // Cleared before the landing is judged, so a rejected jump is over too and the next one
        // starts from its own take-off.
        Reset();
        if (!isUpright || air < MinimumAirSeconds) return 0.0;
        return air <= MaximumAirSeconds ? air : 0.0;
    }
    if (!Airborne()) airborneSince = now;
    return 0.0;
}

int JumpTracker::Xp(double airSeconds) {
    // Written as a negation so that NaN also pays nothing. Past it, 1.5 s gives trunc(1.2) = 1
    // step, hence 20 XP.
    if (!(airSeconds >= MinimumAirSeconds)) return 0;
    const double steps = std::trunc((airSeconds - MinimumAirSeconds) * 2.0);
    return static_cast<int>(std::min(30.0, 10.0 + 10.0 * steps));
}

bool LandmarkRules::Contains(engine::Vec3 centre, float radius, engine::Vec3 position) {
    if (std::abs(position.y - centre.y) >= HalfHeight) return false;
    const float dx = position.x - centre.x, dz = position.z - centre.z;
    return dx * dx + dz * dz <= radius * radius;
}

bool SmashableRules::Hits(engine::Vec3 carVelocity) {
    return engine::LengthSquared(carVelocity) >= MinimumHitSpeed * MinimumHitSpeed;
}

engine::Vec3 SmashableRules::LaunchVelocity(engine::Vec3 carVelocity, float launch) {
    const float speed = engine::Length(carVelocity);
    // The lift is 2.5 at a speed of 10, and stays at 1.5 below 6 and at 6 above 24.
    return carVelocity * launch + engine::Axis::Up * std::clamp(speed * 0.25f, 1.5f, 6.0f);
}

float SmashableRules::SpinSpeed(float carSpeed) {
    return std::clamp(carSpeed * 0.4f, 2.0f, 9.0f);
}

bool SmashableRules::MayRespawn(bool hasPlayer, engine::Vec3 player, engine::Vec3 home) {
    if (!hasPlayer) return true;
    return engine::DistanceSquared(player, home) >= RespawnDistance * RespawnDistance;
}

SmashableRules::Pay SmashableRules::PayFor(Kind kind) {
    switch (kind) {
        case Kind::XpBoard: return {.Coins = 0, .Xp = 50};
        case Kind::RewardBoard: return {.Coins = 250, .Xp = 10};
        case Kind::Prop: break;
    }
    return {.Coins = 0, .Xp = 5};
}

}  // namespace Tarmavion::FreeRoam
