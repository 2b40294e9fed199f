/*
 * Answers extent, support and face queries for a box, hull or triangle core rounded by a radius. A
 * sphere is a box core of no size, and a capsule one with length along y only. Support and
 * SupportFace describe the core alone, while HalfExtents, Highest and Lowest add the radius. Box
 * and hull queries turn the direction into the shape's axes and the result back.
 */
#include "engine/physics/internal/convex.h"

#include "engine/physics/internal/hull.h"

namespace engine::physics {

namespace {

// A zero component still picks a side, so the result is a true corner even when `toward` runs
// along an axis.
Vector BoxCorner(const Vector& half, const Vector& toward) {
    return {std::copysign(half.x(), toward.x()), std::copysign(half.y(), toward.y()),
            std::copysign(half.z(), toward.z())};
}

void AddBoxFace(const Vector& half, const Vector& toward, Polygon& face) {
    const int axis = toward.closestAxis();
    Vector corner = BoxCorner(half, toward);
    // Flipping the two other axes in turn walks round the edge and never crosses the face. For a y
    // face from (+x, +z), the corners go on to (+x, -z), (-x, -z) and (-x, +z).
    for (int i = 0; i < 4; ++i) {
        face.Add(corner);
        corner[(axis + 1 + i % 2) % 3] *= -1;
    }
}

void AddHullFace(const Hull& hull, const Vector& scale, const Vector& toward, Polygon& face) {
    if (hull.faces.empty()) return;
    // Under uneven scale, normals scale by the inverse and need a new length of 1 before they can
    // be compared.
    const auto best = std::ranges::max_element(hull.faces, {}, [&](const Hull::Face& candidate) {
        return (candidate.normal / scale).normalized().dot(toward);
    });
    // Of a face with many corners, such as a barrel's lid, an even choice serves as well.
    const std::size_t stride = best->corners.size() / 16 + 1;
    // Up to 15 corners are all taken. With 40 the stride is 3, which gives 14, and the count never
    // passes 16.
    for (std::size_t i = 0; i < best->corners.size(); i += stride) {
        face.Add(hull.vertices[best->corners[i]] * scale);
    }
}

}  // namespace

Convex Convex::Box(const Transform& pose, const Vector& halfExtents) {
    return {.pose = pose, .size = halfExtents.absolute()};
}

Convex Convex::Sphere(const Vector& center, Real radius) {
    return {.pose = Transform(btMatrix3x3::getIdentity(), center), .radius = std::abs(radius)};
}

Convex Convex::Capsule(const Vector& from, const Vector& to, Real radius) {
    Convex capsule = Sphere((from + to) / 2, radius);
    const Real length = from.distance(to);
    // Ends that coincide have no direction to divide out, so the capsule stays a sphere.
    if (length > 1e-9) {
        capsule.pose.setRotation(shortestArcQuat(Vector(0, 1, 0), (to - from) / length));
        capsule.size.setY(length / 2);
    }
    return capsule;
}

Convex Convex::Of(const Triangle& triangle) {
    return {.core = Core::Triangle, .corners = triangle};
}

Vector Convex::Center() const {
    return core == Core::Triangle ? (corners[0] + corners[1] + corners[2]) / 3 : pose.getOrigin();
}

Vector Convex::HalfExtents() const {
    // For a hull, `size` is a scale on its own extents; for a box it is the half extents.
    return (hull ? hull->extents * size.absolute() : size) + Uniform(radius);
}

Aabb Convex::Bounds() const {
    if (core == Core::Box) return Aabb{-size, size}.Transformed(pose).Grown(radius);
    Aabb bounds;
    for (int axis = 0; axis < 3; ++axis) {
        const Vector& direction = btMatrix3x3::getIdentity()[axis];
        bounds.min[axis] = Support(-direction)[axis];
        bounds.max[axis] = Support(direction)[axis];
    }
    return bounds;
}

Vector Convex::Support(const Vector& direction) const {
    if (core == Core::Triangle) {
        return corners[direction.dot3(corners[0], corners[1], corners[2]).maxAxis()];
    }
    const Vector toward = direction * pose.getBasis();
    if (core == Core::Box) return pose(BoxCorner(size, toward));

    Real reach = 0;
    // Scaling the direction once gives the same dot products as scaling every vertex. The index
    // can be -1 when no vertex wins, and the clamp then falls back to the first.
    const long best = (toward * size).maxDot(hull->vertices.data(), hull->vertices.size(), reach);
    return pose(hull->vertices[std::max(best, 0L)] * size);
}

Polygon Convex::SupportFace(const Vector& direction) const {
    Polygon face;
    const Vector toward = direction * pose.getBasis();
    if (core == Core::Triangle) {
        for (const Vector& corner : corners) face.Add(corner);
    } else if (core == Core::Hull) {
        AddHullFace(*hull, size, toward, face);
    } else if (radius == 0) {
        AddBoxFace(size, toward, face);
    } else {
        // A rounded box core is treated as a point or a line: one point for a sphere, both ends
        // for a capsule.
        face.Add(size);
        if (!size.isZero()) face.Add(-size);
    }
    for (Vector& corner : face) corner = pose(corner);
    return face;
}

Real Convex::Highest(const Plane& plane) const {
    return plane.HeightOf(Support(plane.normal)) + radius;
}

Real Convex::Lowest(const Plane& plane) const {
    return plane.HeightOf(Support(-plane.normal)) - radius;
}

Convex Convex::Shrunk(Real depth) const {
    Convex smaller = *this;
    if (radius > 0) {
        // At least half the radius is left: 0.1 shrunk by 0.08 gives 0.05.
        smaller.radius -= std::min(depth, radius / 2);
        return smaller;
    }
    const Vector half = HalfExtents();
    // Each axis shrinks by its own share, at most half, so thin shapes keep some thickness. A half
    // extent of 0.5 and a depth of 0.02 give a factor of 0.96, which suits a box's size and a
    // hull's scale alike.
    for (int axis = 0; axis < 3; ++axis)
        smaller.size[axis] *= 1 - std::min(depth / half[axis], 0.5);
    return smaller;
}

}  // namespace engine::physics
