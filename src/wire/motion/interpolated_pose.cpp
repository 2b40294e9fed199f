/*
 * Works out where a remote car is from its samples: Interpolate blends two of them, and
 * Extrapolate carries one onward. Both start from PoseOf, a full copy of one sample's motion, and
 * then overwrite only what they can compute, so a field they do not touch keeps that sample's
 * value.
 */
#include "wire/motion/interpolated_pose.h"

namespace QRX::Multiplayer {

using namespace engine;

namespace {

// Each 250 ms past the cap leaves the speeds at about 37 percent of what they were.
constexpr float speedDecayMs = 250.0f;

// The cubic that leaves a and reaches b at their own velocities. Its weights for the two positions
// sum to 1, so it is written from a: far from the origin that keeps the small terms' precision.
Vec3 Hermite(const VehicleMotion& a, const VehicleMotion& b, float t, float seconds) {
    const float t2 = t * t, t3 = t2 * t;
    // Velocities are per second while t runs from 0 to 1, so the caller's seconds scale them.
    // Halfway their weights are 0.125 and -0.125: equal velocities cancel out and the result is
    // the middle of the two positions.
    const Vec3 tangents = (t3 - 2 * t2 + t) * a.LinearVelocity + (t3 - t2) * b.LinearVelocity;
    return a.Position + ((3 * t2 - 2 * t3) * (b.Position - a.Position) + seconds * tangents);
}

void BlendWheels(const WheelMotionState& a, const WheelMotionState& b, float t,
                 WheelMotionState& out) {
    // With wheels on one side only there is nothing to blend, and out keeps what the nearer sample
    // had.
    if (!a.HasValue || !b.HasValue) return;
    const auto blend = [&](const auto& fields) {
        for (auto field : fields) out.*field = Lerp(a.*field, b.*field, t);
    };
    blend(WheelFields::Steering);
    blend(WheelFields::Rpms);
    if (a.HasSuspension && b.HasSuspension) blend(WheelFields::Heights);
}

}  // namespace

InterpolatedVehiclePose PoseOf(const VehicleMotionSample& sample) {
    return {sample, sample.Character.Crouches()};
}

InterpolatedVehiclePose Interpolate(const VehicleMotionSample& a, const VehicleMotionSample& b,
                                    float t, float seconds) {
    InterpolatedVehiclePose pose = PoseOf(t < 0.5f ? a : b);
    pose.Position = Hermite(a, b, t, seconds);
    pose.Rotation = Slerp(a.Rotation, b.Rotation, t);
    pose.LinearVelocity = Lerp(a.LinearVelocity, b.LinearVelocity, t);
    pose.AngularVelocity = Lerp(a.AngularVelocity, b.AngularVelocity, t);
    for (auto signal : {&VehicleMotion::Steering, &VehicleMotion::Throttle, &VehicleMotion::Brake,
                        &VehicleMotion::Handbrake}) {
        pose.*signal = Lerp(a.*signal, b.*signal, t);
    }
    pose.EngineRpm = RoundToInt(Lerp(a.EngineRpm, b.EngineRpm, t));
    BlendWheels(a.Wheels, b.Wheels, t, pose.Wheels);
    // A teleport at either end marks the whole interval, not just the nearer half.
    pose.IsTeleport = a.IsTeleport || b.IsTeleport;
    return pose;
}

InterpolatedVehiclePose Extrapolate(const VehicleMotionSample& sample, int aheadMs, int capMs) {
    InterpolatedVehiclePose pose = PoseOf(sample);
    pose.IsExtrapolated = aheadMs > 0;
    pose.ExtrapolationMs = aheadMs;

    // At 300 ms ahead with a cap of 100, the position moves on by 0.1 s of velocity, and the
    // speeds below shrink by exp(-200 / 250), to about 0.45.
    const float seconds = std::min(aheadMs, capMs) / 1000.0f;
    pose.Position += sample.LinearVelocity * seconds;
    const float radians = Length(sample.AngularVelocity) * seconds;
    // A car that hardly turns has no dependable axis to turn about, so its rotation stays as
    // sampled.
    if (radians >= 0.0001f)
        pose.Rotation = AngleAxis(radians * RadToDeg, sample.AngularVelocity) * sample.Rotation;

    if (aheadMs > capMs) {
        const float decay = std::exp((capMs - aheadMs) / speedDecayMs);
        pose.LinearVelocity *= decay;
        pose.AngularVelocity *= decay;
        if (pose.Wheels.HasValue) {
            for (auto field : WheelFields::Rpms) pose.Wheels.*field *= decay;
        }
    }
    return pose;
}

}  // namespace QRX::Multiplayer
