#pragma once

#include "engine/physics/internal/solver_math.h"

namespace engine::physics {

class Hull;

using Triangle = std::array<Vector, 3>;
using Polygon = ShortList<Vector, 40>;

/// A convex solid: a core, grown by a radius. A sphere and a capsule are boxes with no thickness.
struct Convex {
    enum class Core { Box, Hull, Triangle };

    Core core = Core::Box;
    Transform pose = Transform::getIdentity();
    Vector size = Zero;  ///< a box's half extents, or a hull's scale
    Real radius = 0;
    const Hull* hull = nullptr;
    Triangle corners;

    static Convex Box(const Transform& pose, const Vector& halfExtents);
    static Convex Sphere(const Vector& center, Real radius);
    static Convex Capsule(const Vector& from, const Vector& to, Real radius);
    static Convex Of(const Triangle& triangle);

    Vector Center() const;
    /// Half the size along its own axes. Not for a triangle.
    Vector HalfExtents() const;
    Aabb Bounds() const;

    /// The core's farthest point along a direction.
    Vector Support(const Vector& direction) const;
    /// The core's face that looks most along a direction; a point or a line for round shapes.
    Polygon SupportFace(const Vector& direction) const;
    /// How far the solid reaches above a plane, and how near it comes from above.
    Real Highest(const Plane& plane) const;
    Real Lowest(const Plane& plane) const;

    /// Smaller by `depth` on every side, but never by more than half.
    Convex Shrunk(Real depth) const;
};

}  // namespace engine::physics
