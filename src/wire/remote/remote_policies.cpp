/*
 * Holds the stateless rules for a remote car: how much simulation it gets, how strongly it is
 * pulled to its network pose, and which error calls for recovery. Authority computed from distance
 * is in the range that `FromAuthority` accepts for its gains and limits. Several inputs are
 * repaired before use, with NaN replaced and ranges clamped, because a NaN would otherwise spread
 * through the arithmetic into the result.
 */
#include "wire/remote/remote_policies.h"

namespace QRX::Multiplayer {

using namespace engine;

namespace {

float OrIfNan(float value, float fallback) {
    return std::isnan(value) ? fallback : value;
}

// An unknown distance counts as infinitely far, which puts the car in PacketOnly, and a negative
// one as zero.
float SoundDistanceSquared(float given) {
    return std::max(OrIfNan(given, Infinity), 0.0f);
}

}  // namespace

RemoteSimulationTier RemoteLodPolicy::SelectTier(RemoteSimulationTier current,
                                                 float distanceSquared, float physicsDistance,
                                                 float smoothDistance, float packetOnlyDistance,
                                                 float hysteresis) {
    const float physics = std::max(0.0f, physicsDistance);
    // Each boundary is raised to at least the one before it, so the tiers stay in order whatever
    // the settings.
    const float smooth = std::max(physics, smoothDistance);
    const float packetOnly = std::max(smooth, packetOnlyDistance);
    // The tier is the number of boundaries the car is beyond, so this relies on the enum running
    // from nearest to farthest.
    const auto classify = [&](float shift) {
        int tier = 0;
        for (float boundary : {physics, smooth, packetOnly}) {
            // Clamped before squaring, since a boundary of 3 shifted by -5 would otherwise square
            // to 4 instead of 0.
            tier +=
                SoundDistanceSquared(distanceSquared) > Square(std::max(0.0f, boundary + shift));
        }
        return static_cast<RemoteSimulationTier>(tier);
    };

    const RemoteSimulationTier plain = classify(0.0f);
    if (plain == current) return plain;
    // Boundaries move away from the car's side of the change. With the first at 50 and a
    // hysteresis of 5, a FullPhysics car at 53 stays, as 53 is not over 55; a SmoothKinematic car
    // at 48 stays too, as 48 is over 45.
    return classify(std::max(0.0f, hysteresis) * (plain > current ? 1.0f : -1.0f));
}

float RemoteLodPolicy::CalculateDistanceScaledAuthority(float distanceSquared,
                                                        float minimumDistance,
                                                        float maximumDistance,
                                                        float minimumAuthority,
                                                        float maximumAuthority) {
    constexpr float most = RemoteCorrectionTuning::MaximumAuthority;
    const float weakest = Clamp(OrIfNan(minimumAuthority, 0.0f), 0.0f, most);
    const float strongest = Clamp(OrIfNan(maximumAuthority, weakest), weakest, most);
    const float nearest = std::max(0.0f, minimumDistance);
    // The gap of at least 0.01 keeps the interpolation from dividing by a zero or negative width.
    const float farthest = std::max(nearest + 0.01f, maximumDistance);
    return Lerp(weakest, strongest,
                InverseLerp(nearest, farthest, std::sqrt(SoundDistanceSquared(distanceSquared))));
}

RemoteCorrectionTuning RemoteCorrectionTuning::FromAuthority(float authority) {
    const float a = Clamp(OrIfNan(authority, 0.4f), 0.0f, MaximumAuthority);
    // The values follow the order of the struct's fields. Authority 0.4 gives 2.85, 0.37, 53 and
    // 39; authority 0 still leaves 0.75, 0.25, 35 and 25.
    return {a, 5.25f * a + 0.75f, 0.3f * a + 0.25f, 45.0f * a + 35.0f, 35.0f * a + 25.0f};
}

float RemoteBodySmoothing::ResponseSeconds(float firmness) {
    // Firmness shortens the time by a constant ratio, not a constant step: 0.5 gives 0.1 s.
    return 0.25f * std::pow(0.16f, Clamp01(OrIfNan(firmness, 0.35f)));
}

// With rate w, a critically damped body that lags by `error` and is off the desired velocity by v
// is off by e^(-x) (v (1 - x) + error w x) after a time t, where x = w t.
Vec3 RemoteBodySmoothing::FollowVelocity(Vec3 current, Vec3 desired, Vec3 error,
                                         float responseSeconds, float strength,
                                         float maximumAcceleration, float deltaTime) {
    if (!IsFinite(deltaTime) || deltaTime <= 0.0f) return current;
    // The cap of one over the step holds x to 1 at most, so `1 - x` never turns negative and flips
    // the velocity difference. A 0.1 s response at strength 1 and a 0.02 s step gives rate 20 and
    // x 0.4.
    const float rate = std::min(1.0f / deltaTime, 2.0f / std::max(0.001f, responseSeconds) *
                                                      std::sqrt(std::max(0.0f, strength)));
    const float x = rate * deltaTime;
    if (x == 0.0f) return current;
    const Vec3 candidate =
        desired + std::exp(-x) * ((current - desired) * (1.0f - x) + error * rate * x);
    // Limits the change of velocity, not the velocity: 35 m/s² over 0.02 s allows 0.7 m/s.
    return current +
           ClampLength(candidate - current, std::max(0.0f, maximumAcceleration) * deltaTime);
}

RemoteRecoveryReason RemoteRecoveryPolicy::SelectViolationReason(const PoseError& error,
                                                                 const PoseError& maximum) {
    using enum RemoteRecoveryReason;
    // When several measures are over, the order of these tests picks the reason. An error equal to
    // its maximum passes.
    if (error.totalDistance > maximum.totalDistance) return TotalDistance;
    if (std::abs(error.lateralDistance) > maximum.lateralDistance) return LateralDistance;
    if (std::abs(error.verticalDistance) > maximum.verticalDistance) return VerticalDistance;
    return error.headingDegrees > maximum.headingDegrees ? Heading : None;
}

}  // namespace QRX::Multiplayer
