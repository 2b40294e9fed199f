/*
 * Computes angles, damped motion, noise and rotations, with angles in degrees at the interface and
 * radians inside. The angle helpers build on `Repeat` and `DeltaAngle`, both damping families end
 * in `SpringStep`, and the quaternion functions normalize most of their results. Nothing is kept
 * between calls: a damped value's velocity lives with the caller, who passes it back each step.
 */
#include "engine/core/math.h"

#include <cstdint>

namespace engine {
namespace {

template <class V>
float AngleBetween(V a, V b) {
    const float lengths = std::sqrt(LengthSquared(a) * LengthSquared(b));
    // Rounding can push the cosine slightly past 1, where `acos` would give NaN.
    return lengths < 1e-15f ? 0.0f : std::acos(Clamp(Dot(a, b) / lengths, -1, 1)) * RadToDeg;
}

// An offset d with velocity v decays as (d + (v + w d) t) e^(-w t), where w = 2 / smoothTime.
// The exponential is replaced by a rational approximation.
template <class V>
V SpringStep(V current, V target, V& velocity, float smoothTime, float delta, float maxSpeed) {
    if (delta <= 0.0f) return current;
    smoothTime = std::max(smoothTime, 0.0001f);
    const float omega = 2.0f / smoothTime;
    const float x = omega * delta;
    // With a smooth time of 1 and a delta of 0.1, x is 0.2 and this gives 0.8190, against 0.8187
    // for the exponential.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Limiting the offset limits the speed: the spring then pulls towards a goal at most this far
    // from `current`, not the real target.
    const V offset = ClampLength(current - target, maxSpeed * smoothTime);
    const V goal = maxSpeed == Infinity ? target : current - offset;
    const V push = (velocity + omega * offset) * delta;
    velocity = (velocity - omega * push) * decay;
    const V result = goal + (offset + push) * decay;

    // Positive when the result lies beyond the target as seen from `current`; the motion then
    // stops on the target.
    const bool overshot = Dot(target - current, result - target) > 0.0f;
    if (!overshot) return result;
    velocity = V(0.0f);
    return target;
}

Vec3 AnyPerpendicular(Vec3 direction) {
    // The helper axis is switched for steep directions, as a cross product with a nearly parallel
    // axis would vanish.
    return Normalized(Cross(std::abs(direction.y) < 0.9f ? Axis::Up : Axis::Back, direction));
}

float CornerSlope(int x, int y, Vec2 offset) {
    std::uint32_t hash = std::uint32_t(x) * 0x9E3779B1u ^ std::uint32_t(y) * 0x85EBCA77u;
    hash = (hash ^ hash >> 15) * 0xC2B2AE3Du;
    constexpr float d = std::numbers::sqrt2_v<float> / 2;
    static constexpr Vec2 slopes[] = {{1, 0},  {d, d},   {0, 1},  {-d, d},
                                      {-1, 0}, {-d, -d}, {0, -1}, {d, -d}};
    // The top three bits pick one of the eight slopes. The hash depends on the corner alone, so
    // neighbouring cells agree on the corners they share.
    return Dot(slopes[hash >> 29], offset);
}

}  // namespace

bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // The lower limit lets 0 equal 0, where the relative tolerance is 0 and the strict comparison
    // would fail.
    return std::abs(b - a) < std::max(tolerance, std::numeric_limits<float>::min());
}

float Repeat(float value, float length) {
    const float rest = std::fmod(value, length);
    if (rest == 0.0f) return 0.0f;
    if ((rest < 0.0f) == (length < 0.0f)) return rest;
    // `fmod` keeps the sign of `value`, so -30 over 360 leaves -30 and becomes 330. A tiny
    // negative rest can round up to `length` itself, which must come out as 0.
    return rest + length == length ? 0.0f : rest + length;
}

float PingPong(float value, float length) {
    // For a value of 4 and a length of 3, `Repeat` gives 4, which is 1 from the peak, so the
    // result is 2.
    return length - std::abs(Repeat(value, 2.0f * length) - length);
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference of -340 becomes 20. A half turn may come out with either sign
    // and is made positive.
    const float turn = std::remainder(to - from, 360.0f);
    return turn == -180.0f ? 180.0f : turn;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxStep) {
    const float turn = DeltaAngle(current, target);
    return std::abs(turn) <= maxStep ? target : current + Sign(turn) * maxStep;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float delta,
                 float maxSpeed) {
    Vec2 rate(velocity, 0.0f);
    const Vec2 result =
        SpringStep(Vec2(current, 0), Vec2(target, 0), rate, smoothTime, delta, maxSpeed);
    velocity = rate.x;
    return result.x;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float delta,
                      float maxSpeed) {
    // Aims at the equivalent of the target nearest to `current`: from 350 towards 10 it heads for
    // 370. The result is not wrapped.
    const float nearest = current + DeltaAngle(current, target);
    return SmoothDamp(current, nearest, velocity, smoothTime, delta, maxSpeed);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float delta,
                float maxSpeed) {
    return SpringStep(current, target, velocity, smoothTime, delta, maxSpeed);
}

float Noise(float x, float y) {
    const int left = FloorToInt(x), bottom = FloorToInt(y);
    const Vec2 inside(x - std::floor(x), y - std::floor(y));
    const auto corner = [&](unsigned dx, unsigned dy) {
        // `dx` and `dy` are unsigned, so the sums wrap at the largest int instead of overflowing.
        return CornerSlope(int(left + dx), int(bottom + dy), inside - Vec2(dx, dy));
    };
    const float lower = SmoothStep(corner(0, 0), corner(1, 0), inside.x);
    const float upper = SmoothStep(corner(0, 1), corner(1, 1), inside.x);
    return 0.5f + 0.7f * SmoothStep(lower, upper, inside.y);
}

Vec3 Project(Vec3 v, Vec3 onto) {
    const float lengthSquared = LengthSquared(onto);
    return lengthSquared < 1e-30f ? Vec3(0.0f) : onto * (Dot(v, onto) / lengthSquared);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    return v - Project(v, normal);
}

float Angle(Vec3 a, Vec3 b) {
    return AngleBetween(a, b);
}

float Angle(Vec2 a, Vec2 b) {
    return AngleBetween(a, b);
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Quat Euler(float pitch, float yaw, float roll) {
    // The rightmost factor acts first: roll, then pitch, then yaw. `EulerAngles` relies on this
    // order.
    return glm::angleAxis(yaw * DegToRad, Axis::Up) *
           glm::angleAxis(pitch * DegToRad, Axis::Right) *
           glm::angleAxis(roll * DegToRad, Axis::Forward);
}

Vec3 EulerAngles(Quat rotation) {
    const glm::mat3 basis = glm::mat3_cast(Normalized(rotation));
    const Vec3 right = basis[0], up = basis[1], forward = basis[2];
    const float level = std::hypot(forward.x, forward.z);

    Vec3 radians(std::atan2(-forward.y, level), 0.0f, 0.0f);
    // Roll is read from two components that both shrink with `level`, so near the vertical their
    // ratio is mostly rounding error.
    if (level > 1e-4f) {
        radians.y = std::atan2(forward.x, forward.z);
        radians.z = std::atan2(right.y, up.y);
    } else {
        // Looking straight up or down, yaw and roll are the same turn: call it yaw.
        radians.y = std::atan2(-right.z, right.x);
    }
    const Vec3 degrees = radians * RadToDeg;
    return {Repeat(degrees.x, 360), Repeat(degrees.y, 360), Repeat(degrees.z, 360)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    axis = Normalized(axis);
    return axis == Vec3(0.0f) ? Quat() : glm::angleAxis(degrees * DegToRad, axis);
}

void ToAngleAxis(Quat rotation, float& degrees, Vec3& axis) {
    const Vec3 scaledAxis(rotation.x, rotation.y, rotation.z);
    const float sine = Length(scaledAxis);
    // Ranges from 0 to 360, as a negative w means more than a half turn: a sine of 0.866 with w =
    // -0.5 gives 240.
    degrees = 2.0f * std::atan2(sine, rotation.w) * RadToDeg;
    axis = sine > 1e-9f ? scaledAxis / sine : Axis::Right;
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    if (forward == Vec3(0.0f)) return {};
    Vec3 right = Normalized(Cross(up, forward));
    // `up` is zero or parallel to `forward` and cannot fix the roll, so the direct turn is used.
    if (right == Vec3(0.0f)) return FromToRotation(Axis::Forward, forward);
    return Normalized(glm::quat_cast(glm::mat3(right, Cross(forward, right), forward)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    const float cosine = Dot(from, to);
    // For opposite directions both the sum and the cross product below vanish, so any
    // perpendicular axis serves for the half turn.
    if (cosine < -0.999999f) return AngleAxis(180.0f, AnyPerpendicular(from));
    // 1 + cosine and the cross product are the half-angle cosine and sine times one common factor,
    // which normalizing removes.
    return Normalized(Quat(1.0f + cosine, Cross(from, to)));
}

Quat Normalized(Quat rotation) {
    const float length = std::sqrt(Dot(rotation, rotation));
    return length < 1e-10f ? Quat() : rotation / length;
}

float Angle(Quat a, Quat b) {
    const Quat between = Inverse(a) * b;
    const float sine = Length(Vec3(between.x, between.y, between.z));
    // A quaternion and its negative are the same rotation; the absolute value picks the shorter
    // way, at most 180.
    return 2.0f * std::atan2(sine, std::abs(between.w)) * RadToDeg;
}

Quat Nlerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    // The sign flips `b` when it lies in the opposite half, so that the blend takes the shorter
    // way.
    return Normalized(a * (1.0f - t) + b * (t * Sign(Dot(a, b))));
}

Quat Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quat SlerpUnclamped(Quat a, Quat b, float t) {
    return Normalized(glm::slerp(a, b, t));
}

Quat RotateTowards(Quat current, Quat target, float maxDegrees) {
    const float angle = Angle(current, target);
    // The test for 0 prevents a division by zero when `maxDegrees` is negative. With 90 degrees to
    // go and 30 allowed, the fraction is a third.
    return angle <= maxDegrees || angle == 0.0f
               ? target
               : SlerpUnclamped(current, target, maxDegrees / angle);
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 basis = glm::mat3_cast(rotation);
    // Scaling the columns of the rotation applies the scale first, along the object's own axes,
    // then the rotation and the position.
    return {Vec4(basis[0] * scale.x, 0), Vec4(basis[1] * scale.y, 0), Vec4(basis[2] * scale.z, 0),
            Vec4(position, 1)};
}

}  // namespace engine
