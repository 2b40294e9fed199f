#pragma once

#include <array>

/// How an AI driver works the controls. Speeds are km/h and distances metres.
namespace Tarmavion::AiRules {

/// What the driver wants. The brake also stands for backing up.
struct Controls {
    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    float handbrake = 0.0f;

    bool operator==(const Controls&) const = default;
};

inline constexpr Controls Parked{.handbrake = 1.0f};

/// The yaws of the obstacle rays, the centre one first, for a spread in degrees.
std::array<int, 5> RayAngles(float spread);
/// From the sideways share of the way to go: full lock unless that is nearly straight ahead.
float PathSteering(float lateral);
/// The share of throttle allowed: all of it up to 90 % of the limit, none at the limit.
float SpeedLimiter(float speed, float limit);

/// The pedals for one goal, before the limiter and the bends have their say.
Controls TowardWaypoint(float speed, float distance, float radius, float targetSpeed);
Controls BehindTarget(float speed, float distance, float followDistance);
/// Lifts and brakes in proportion to the steering, above town speed.
void EaseForBend(Controls& controls, float speed, float pathSteering);
/// Clamps the controls and settles the pedals against each other and the handbrake.
Controls Settled(Controls controls, float speed, bool reversing);

/// Notices a car that gets nowhere, and says for how long to back it out.
class StuckWatch {
public:
    /// `forwardVelocity` is in m/s.
    void Tick(float speed, float forwardVelocity, float seconds);
    bool Reversing() const { return txReversingNow; }

private:
    float resetDuration = 0.0f;  ///< seconds spent stuck
    bool txReversingNow = false;
};

}  // namespace Tarmavion::AiRules
