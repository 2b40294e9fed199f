#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <numbers>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// Space is left-handed: +x right, +y up, +z forward. Angles are degrees. Positive yaw turns +z
/// toward +x, positive pitch looks down. `a * b` turns by a and then by b in a's own axes.
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  ///< starts as no rotation; its constructor takes w first
using Mat4 = glm::mat4;  ///< starts as the identity; indexed [column][row]

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float DegToRad = Pi / 180.0f;
inline constexpr float RadToDeg = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

namespace Axis {
inline constexpr Vec3 Right{1, 0, 0}, Up{0, 1, 0}, Forward{0, 0, 1};
inline constexpr Vec3 Left{-1, 0, 0}, Down{0, -1, 0}, Back{0, 0, -1};
}  // namespace Axis

// Numbers

/// Tolerates crossed bounds: the lower one is tested first. NaN passes through.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
/// +1 for zero too.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}
constexpr float Square(float value) {
    return value * value;
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
/// Where `value` lies between a and b, in 0..1; 0 when they are equal.
constexpr float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}
/// Like Lerp, easing in and out.
constexpr float SmoothStep(float a, float b, float t) {
    t = Clamp01(t);
    return LerpUnclamped(a, b, t * t * (3.0f - 2.0f * t));
}
inline float MoveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) return target;
    return current + Sign(target - current) * maxStep;
}
/// Equal but for the last few bits.
bool Approximately(float a, float b);

/// Floored modulo: the result has the sign of `length`.
float Repeat(float value, float length);
template <std::integral T>
constexpr T Modulo(T value, std::type_identity_t<T> length) {
    const T rest = value % length;
    return rest != 0 && (rest < 0) != (length < 0) ? rest + length : rest;
}
float PingPong(float value, float length);
/// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxStep);

template <std::floating_point T>
T RoundHalfEven(T value) {
    return std::nearbyint(value);
}
template <std::floating_point T>
T RoundHalfAway(T value) {
    return std::round(value);
}
/// Truncates toward zero, saturates, and maps NaN to 0.
template <std::integral Int = int>
constexpr Int ToInt(double value) {
    using Limits = std::numeric_limits<Int>;
    if (value != value) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Int>(value);
}
/// Halves go to the even neighbour.
inline int RoundToInt(double value) {
    return ToInt(RoundHalfEven(value));
}
inline int FloorToInt(double value) {
    return ToInt(std::floor(value));
}
inline int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

/// One step of a critically damped spring that arrives in about `smoothTime` and never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float delta,
                 float maxSpeed = Infinity);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float delta,
                      float maxSpeed = Infinity);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float delta,
                float maxSpeed = Infinity);

/// Smooth gradient noise in about 0..1, the same for the same point.
float Noise(float x, float y);

// Vectors

template <int N>
using VecN = glm::vec<N, float>;

template <int N>
float Dot(VecN<N> a, VecN<N> b) {
    return glm::dot(a, b);
}
template <int N>
float LengthSquared(VecN<N> v) {
    return Dot(v, v);
}
template <int N>
float Length(VecN<N> v) {
    return std::sqrt(Dot(v, v));
}
template <int N>
float Distance(VecN<N> a, VecN<N> b) {
    return Length(a - b);
}
template <int N>
float DistanceSquared(VecN<N> a, VecN<N> b) {
    return LengthSquared(a - b);
}
/// Zero for a vector shorter than 1e-5.
template <int N>
VecN<N> Normalized(VecN<N> v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : VecN<N>(0.0f);
}
template <int N>
VecN<N> ClampLength(VecN<N> v, float longest) {
    return LengthSquared(v) > longest * longest ? v * (longest / Length(v)) : v;
}
template <int N>
VecN<N> LerpUnclamped(VecN<N> a, VecN<N> b, float t) {
    return a + (b - a) * t;
}
template <int N>
VecN<N> Lerp(VecN<N> a, VecN<N> b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
template <int N>
VecN<N> MoveTowards(VecN<N> current, VecN<N> target, float maxStep) {
    const float distance = Distance(current, target);
    if (distance == 0.0f || distance <= maxStep) return target;
    return current + (target - current) * (maxStep / distance);
}

inline Vec3 Cross(Vec3 a, Vec3 b) {
    return glm::cross(a, b);
}
/// The vector without its height.
constexpr Vec3 Flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}
Vec3 Project(Vec3 v, Vec3 onto);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
/// In 0..180; 0 when either vector is zero.
float Angle(Vec3 a, Vec3 b);
float Angle(Vec2 a, Vec2 b);
/// Positive when turning about `axis` by it carries `from` toward `to`.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

inline bool IsFinite(float value) {
    return std::isfinite(value);
}
inline bool IsFinite(Vec2 v) {
    return IsFinite(v.x) && IsFinite(v.y);
}
inline bool IsFinite(Vec3 v) {
    return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z);
}
inline bool IsFinite(Quat q) {
    return IsFinite(Vec3(q.x, q.y, q.z)) && IsFinite(q.w);
}

// Rotations

/// Rolls about z, then pitches about x, then yaws about y.
Quat Euler(float pitch, float yaw, float roll);
inline Quat Euler(Vec3 angles) {
    return Euler(angles.x, angles.y, angles.z);
}
/// The angles that Euler takes, each in [0, 360).
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// The angle, in 0..360, and the axis of a rotation.
void ToAngleAxis(Quat rotation, float& degrees, Vec3& axis);
/// Points +z along `forward` with +y as near to `up` as can be. No rotation for a zero `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
Quat FromToRotation(Vec3 from, Vec3 to);
inline Quat Inverse(Quat rotation) {
    return glm::conjugate(rotation);
}
inline float Dot(Quat a, Quat b) {
    return glm::dot(a, b);
}
/// No rotation for a quaternion that is almost zero.
Quat Normalized(Quat rotation);
float Angle(Quat a, Quat b);
/// Both take the short way round and clamp t.
Quat Nlerp(Quat a, Quat b, float t);
Quat Slerp(Quat a, Quat b, float t);
Quat SlerpUnclamped(Quat a, Quat b, float t);
Quat RotateTowards(Quat current, Quat target, float maxDegrees);

// Matrices

/// Scales, then rotates, then moves.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale = Vec3(1.0f));
inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) {
    return matrix * Vec4(point, 1.0f);
}
inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector) {
    return matrix * Vec4(vector, 0.0f);
}

}  // namespace engine
