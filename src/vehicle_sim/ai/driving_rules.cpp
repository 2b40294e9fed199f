/*
 * Turns speeds and distances into pedal and steering values for an AI driver. A goal function such
 * as TowardWaypoint proposes raw pedals, EaseForBend shifts them towards the brake, and Settled
 * comes last, since it brings the overshooting values back into range. Only StuckWatch keeps state
 * between calls.
 */
#include "vehicle_sim/ai/driving_rules.h"

#include "engine/core/math.h"

namespace Tarmavion::AiRules {

using namespace engine;

namespace {
constexpr float townSpeed = 30.0f, walkingSpeed = 5.0f, freedSpeed = 25.0f;
constexpr float reverseAfter = 2.0f, giveUpAfter = 4.0f;  // seconds stuck
}  // namespace

// A spread of 30 gives 0, 10, 30, -30, -10.
std::array<int, 5> RayAngles(float spread) {
    const int inner = FloorToInt(spread / 3.0f), outer = FloorToInt(spread);
    return {0, inner, outer, -outer, -inner};
}

float PathSteering(float lateral) {
    return std::abs(lateral) > 0.4f ? Sign(lateral) : lateral;
}

// At 95 with a limit of 100 half the throttle is left; a limit of zero or less allows none and
// avoids the division.
float SpeedLimiter(float speed, float limit) {
    return limit > 0.0f ? Clamp01(10.0f * (1.0f - Clamp01(speed / limit))) : 0.0f;
}

// It starts to slow one radius ahead at town speed, and four at four times that.
Controls TowardWaypoint(float speed, float distance, float radius, float targetSpeed) {
    if (distance >= radius * speed / townSpeed) return {.throttle = 1.0f};
    return {.throttle = Clamp01(targetSpeed - speed), .brake = Clamp01(speed - targetSpeed)};
}

// Both pedals overshoot 0..1 on purpose, so that they change over within a short distance.
Controls BehindTarget(float speed, float distance, float followDistance) {
    // At a gap of 0.9 this gives throttle 0.4 and brake 0.5, and Settled then drops the throttle.
    if (distance >= followDistance * Lerp(1.0f, 5.0f, speed / 50.0f)) return {.throttle = 1.0f};
    const float gap = distance / followDistance;
    return {.throttle = Lerp(-5.0f, 1.0f, gap), .brake = Lerp(5.0f, 0.0f, gap)};
}

void EaseForBend(Controls& controls, float speed, float pathSteering) {
    if (speed <= townSpeed) return;
    // Full lock adds a third of brake, enough on its own for Settled to cut the throttle.
    const float penalty = std::abs(pathSteering) / 3.0f;
    controls.throttle -= penalty;
    controls.brake += penalty;
}

Controls Settled(Controls controls, float speed, bool reversing) {
    const float steer = Clamp(controls.steer, -1.0f, 1.0f);
    if (reversing) return {.brake = 1.0f, .steer = steer};
    // At a standstill the brake would select reverse.
    if (speed < walkingSpeed && controls.brake >= 0.5f) return {.steer = steer, .handbrake = 1.0f};
    return {.throttle = controls.brake > 0.25f ? 0.0f : Clamp01(controls.throttle),
            .brake = Clamp01(controls.brake),
            .steer = steer,
            .handbrake = Clamp01(controls.handbrake)};
}

void StuckWatch::Tick(float speed, float forwardVelocity, float seconds) {
    // Moving faster only pauses the count; reaching freedSpeed or giving up clears it and ends
    // reversing.
    if (speed <= walkingSpeed && forwardVelocity <= 1.0f) resetDuration += seconds;
    if (resetDuration >= reverseAfter) txReversingNow = true;
    if (resetDuration >= giveUpAfter || speed >= freedSpeed) *this = {};
}

}  // namespace Tarmavion::AiRules
