/*
 * Converts between the engine's types and Bullet's, and supplies the box, plane and fixed-size
 * list used with them. Quaternions need the most care: Bullet's constructor takes w last and
 * Quat's takes it first, so they should cross over only through ToQuaternion and ToPose.
 */
#pragma once

#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btTransform.h>

#include <array>

#include "engine/core/geometry.h"

/// The inside of the physics module, which works in Bullet's double-precision types.
namespace engine::physics {

using Real = btScalar;
using Vector = btVector3;
using Transform = btTransform;

inline const Vector Zero(0, 0, 0);

inline Vector ToVector(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 ToVec3(const Vector& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToQuaternion(Quat rotation) {
    const Quat unit = Normalized(rotation);
    return {unit.x, unit.y, unit.z, unit.w};
}
inline Transform ToTransform(const Pose& pose) {
    return Transform(ToQuaternion(pose.rotation), ToVector(pose.position));
}
inline Pose ToPose(const Transform& transform) {
    const btQuaternion q = transform.getRotation();
    return {ToVec3(transform.getOrigin()), Quat(q.w(), q.x(), q.y(), q.z())};
}
inline bool IsFinitePose(const Pose& pose) {
    return IsFinite(pose.position) && IsFinite(pose.rotation);
}
inline Vector Uniform(Real value) {
    return {value, value, value};
}

// A default box is the single point at the origin, not an empty box, so growing one from it would
// take in the origin.
struct Aabb {
    Vector min = Zero;
    Vector max = Zero;

    Vector Center() const { return (min + max) / 2; }
    // Half the size: a box from 0 to 4 has an extent of 2.
    Vector Extents() const { return (max - min) / 2; }
    Aabb Grown(Real margin) const { return {min - Uniform(margin), max + Uniform(margin)}; }
    // The result encloses the turned box, so it can grow: a unit cube turned 45° about one axis
    // becomes 1.41 wide.
    Aabb Transformed(const Transform& transform) const {
        Aabb result;
        btTransformAabb(min, max, 0, transform, result.min, result.max);
        return result;
    }
    // Boxes that merely touch count as overlapping.
    bool Overlaps(const Aabb& other) const {
        return TestAabbAgainstAabb2(min, max, other.min, other.max);
    }
};

struct Plane {
    Vector normal;
    Real offset;

    // A distance only if the normal has unit length. With normal (0, 1, 0) and offset 2, a point
    // at y = 5 is at height 3.
    Real HeightOf(const Vector& point) const { return normal.dot(point) - offset; }
};

/// A list that lives in place. What does not fit is dropped.
template <class T, int Capacity>
class ShortList {
public:
    void Add(const T& item) {
        if (count < Capacity) items[count++] = item;
    }
    // Old items stay in place until they are overwritten.
    void Clear() { count = 0; }

    int Size() const { return count; }
    bool Empty() const { return count == 0; }
    T& operator[](int index) { return items[index]; }
    const T& operator[](int index) const { return items[index]; }
    T* begin() { return items.data(); }
    T* end() { return items.data() + count; }
    const T* begin() const { return items.data(); }
    const T* end() const { return items.data() + count; }

private:
    std::array<T, Capacity> items;
    int count = 0;
};

}  // namespace engine::physics
