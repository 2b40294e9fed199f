#pragma once

#include "engine/core/math.h"
#include "wire/remote/remote_states.h"

namespace QRX::Multiplayer {

namespace RemoteLodPolicy {

/// A car changes tier only `hysteresis` metres past the boundary, in either direction.
RemoteSimulationTier SelectTier(RemoteSimulationTier current, float distanceSquared,
                                float physicsDistance, float smoothDistance,
                                float packetOnlyDistance, float hysteresis);

/// The pull toward the network pose grows with the distance from the observer.
float CalculateDistanceScaledAuthority(float distanceSquared, float minimumDistance,
                                       float maximumDistance, float minimumAuthority,
                                       float maximumAuthority);

}  // namespace RemoteLodPolicy

/// How hard a simulated remote car is pulled onto its network pose.
struct RemoteCorrectionTuning {
    static constexpr float MaximumAuthority = 2.0f;
    static RemoteCorrectionTuning FromAuthority(float authority);

    float Authority;
    float BasePoseGain;
    float ContactMultiplier;
    float MaximumLinearAcceleration;   ///< m/s²
    float MaximumAngularAcceleration;  ///< rad/s²
};

namespace RemoteBodySmoothing {

/// From 0.25 s at firmness 0 to 0.04 s at 1.
float ResponseSeconds(float firmness);

/// One step of a critically damped pull toward the desired velocity that also closes `error`.
engine::Vec3 FollowVelocity(engine::Vec3 current, engine::Vec3 desired, engine::Vec3 error,
                            float responseSeconds, float strength, float maximumAcceleration,
                            float deltaTime);

}  // namespace RemoteBodySmoothing

namespace RemoteRecoveryPolicy {

/// How far a car is, or may be, from its network pose.
struct PoseError {
    float totalDistance, lateralDistance, verticalDistance, headingDegrees;
};

/// The first measure that is over its maximum, or None.
RemoteRecoveryReason SelectViolationReason(const PoseError& error, const PoseError& maximum);

}  // namespace RemoteRecoveryPolicy

}  // namespace QRX::Multiplayer
