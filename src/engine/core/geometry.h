#pragma once

#include "engine/core/math.h"

namespace engine {

/// Where something is and which way it faces.
struct Pose {
    Vec3 position;
    Quat rotation;

    Vec3 TransformPoint(Vec3 local) const { return position + rotation * local; }
    Vec3 InverseTransformPoint(Vec3 world) const { return Inverse(rotation) * (world - position); }
    /// The world pose of something that stands at `local` in this pose's axes.
    Pose operator*(const Pose& local) const {
        return {TransformPoint(local.position), rotation * local.rotation};
    }
    bool operator==(const Pose&) const = default;
};

struct Ray {
    Vec3 origin;
    Vec3 direction = Axis::Forward;  ///< of length 1

    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// A box along the axes.
struct Bounds {
    Vec3 center;
    Vec3 extents;  ///< half the size

    static Bounds FromMinMax(Vec3 min, Vec3 max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    Vec3 ClosestPoint(Vec3 point) const { return glm::clamp(point, Min(), Max()); }
    bool Contains(Vec3 point) const { return ClosestPoint(point) == point; }
    bool Intersects(const Bounds& other) const {
        return glm::all(
            glm::lessThanEqual(glm::abs(center - other.center), extents + other.extents));
    }

    void Encapsulate(Vec3 point) {
        *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
    }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }

    /// The smallest box along the axes around this one after `matrix`.
    Bounds Transformed(const Mat4& matrix) const {
        const auto reach = [&](int axis) { return glm::abs(Vec3(matrix[axis])) * extents[axis]; };
        return {TransformPoint(matrix, center), reach(0) + reach(1) + reach(2)};
    }
    bool operator==(const Bounds&) const = default;
};

/// A rectangle by its lower left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromMinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return Min() + Size() * 0.5f; }
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    bool Overlaps(const Rect& other) const {
        const Vec2 shared = Intersection(other).Size();
        return shared.x > 0 && shared.y > 0;
    }
    /// Of no size where the two do not meet.
    Rect Intersection(const Rect& other) const {
        const Vec2 min = glm::max(Min(), other.Min());
        return FromMinMax(min, glm::max(min, glm::min(Max(), other.Max())));
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
