#include "engine/physics/internal/convex.h"

#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/internal/hull.h"

namespace engine::physics {

namespace {

/// Shows a core to Bullet's distance algorithms.
class CoreShape final : public btConvexInternalShape {
public:
    explicit CoreShape(const Convex& convex) : convex(convex) {
        m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
    }

    Vector localGetSupportingVertexWithoutMargin(const Vector& direction) const override {
        return convex.Support(direction);
    }
    void batchedUnitVectorGetSupportingVertexWithoutMargin(const Vector* directions, Vector* points,
                                                           int count) const override {
        for (int i = 0; i < count; ++i) points[i] = convex.Support(directions[i]);
    }
    void calculateLocalInertia(Real, Vector& inertia) const override { inertia = Zero; }
    const char* getName() const override { return "Core"; }

private:
    const Convex& convex;
};

Vector BoxCorner(const Vector& half, const Vector& toward) {
    return {std::copysign(half.x(), toward.x()), std::copysign(half.y(), toward.y()),
            std::copysign(half.z(), toward.z())};
}

void AddBoxFace(const Vector& half, const Vector& toward, Polygon& face) {
    const int axis = toward.closestAxis();
    Vector corner = BoxCorner(half, toward);
    for (int i = 0; i < 4; ++i) {
        face.Add(corner);
        corner[(axis + 1 + i % 2) % 3] *= -1;
    }
}

void AddHullFace(const Hull& hull, const Vector& scale, const Vector& toward, Polygon& face) {
    if (hull.faces.empty()) return;
    const auto best = std::ranges::max_element(hull.faces, {}, [&](const Hull::Face& candidate) {
        return (candidate.normal / scale).normalized().dot(toward);
    });
    // Of a face with many corners, such as a barrel's lid, an even choice serves as well.
    const std::size_t stride = best->corners.size() / 16 + 1;
    for (std::size_t i = 0; i < best->corners.size(); i += stride) {
        face.Add(hull.vertices[best->corners[i]] * scale);
    }
}

std::optional<Impact> CastRayAtBox(const Vector& origin, const Travel& travel, const Convex& box) {
    const Vector from = box.pose.invXform(origin);
    const Vector along = travel.direction * box.pose.getBasis();
    Real enter = -Infinity, leave = travel.length;
    int face = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(along[axis]) < 1e-12) {
            if (std::abs(from[axis]) > box.size[axis]) return std::nullopt;
            continue;
        }
        const Real wall = std::copysign(box.size[axis], along[axis]);
        const Real near = (-wall - from[axis]) / along[axis];
        if (near > enter) {
            enter = near;
            face = axis;
        }
        leave = std::min(leave, (wall - from[axis]) / along[axis]);
    }
    if (enter < 0 || enter > leave) return std::nullopt;
    return Impact{enter, box.pose.getBasis().getColumn(face) * -std::copysign(1, along[face]),
                  origin + travel.direction * enter};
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
        smaller.radius -= std::min(depth, radius / 2);
        return smaller;
    }
    const Vector half = HalfExtents();
    for (int axis = 0; axis < 3; ++axis)
        smaller.size[axis] *= 1 - std::min(depth / half[axis], 0.5);
    return smaller;
}

Gap MeasureGap(const Convex& a, const Convex& b) {
    const CoreShape coreA(a), coreB(b);
    // Faces that touch exactly, as those of things placed by hand do, have no direction between
    // them. A nudge far too small to see breaks the tie.
    const Transform nudged(btMatrix3x3::getIdentity(), Vector(1.3e-8, 1.7e-8, 1.1e-8));
    const Transform& still = Transform::getIdentity();
    const Vector apart = a.Center() - b.Center();

    btGjkEpaSolver2::sResults cores;
    const bool measured =
        btGjkEpaSolver2::Distance(&coreA, nudged, &coreB, still, apart, cores) ||
        btGjkEpaSolver2::Penetration(&coreA, nudged, &coreB, still, apart, cores, false);
    if (!measured || cores.normal.length2() < 0.5) {
        cores.normal = apart.fuzzyZero() ? Vector(0, 1, 0) : apart.normalized();
        cores.witnesses[1] = a.Support(-cores.normal);
        cores.distance = 0;
    }
    return {cores.distance - a.radius - b.radius, cores.normal,
            cores.witnesses[1] + cores.normal * b.radius};
}

bool Touch(const Convex& a, const Convex& b) {
    const CoreShape coreA(a), coreB(b);
    const Transform& still = Transform::getIdentity();
    btGjkEpaSolver2::sResults cores;
    return !btGjkEpaSolver2::Distance(&coreA, still, &coreB, still, a.Center() - b.Center(),
                                      cores) ||
           cores.distance <= a.radius + b.radius;
}

// The plane through the nearest points keeps the two apart, so `moving` may always go as far as
// that plane. Each round stops just short of it, where the next normal is still well defined.
std::optional<Impact> Sweep(const Convex& moving, const Travel& travel, const Convex& target) {
    constexpr Real Touching = 1e-4;
    constexpr int MostRounds = 32;

    Convex moved = moving;
    Real distance = 0;
    for (int round = 0; round < MostRounds; ++round) {
        const Gap gap = MeasureGap(moved, target);
        if (round == 0 && gap.distance < 0) return Impact{0, gap.normal, gap.point, true};

        const Real approach = -gap.normal.dot(travel.direction);
        if (approach < 1e-6 || distance + gap.distance / approach > travel.length) break;
        if (gap.distance < Touching) {
            return Impact{distance + std::max(gap.distance, 0.0), gap.normal, gap.point};
        }
        distance += (gap.distance - Touching / 10) / approach;
        moved.pose.setOrigin(moving.pose.getOrigin() + travel.direction * distance);
    }
    return std::nullopt;
}

std::optional<Impact> CastRay(const Vector& origin, const Travel& travel, const Convex& target) {
    if (target.core == Convex::Core::Box && target.radius == 0) {
        return CastRayAtBox(origin, travel, target);
    }
    const std::optional<Impact> impact = Sweep(Convex::Sphere(origin, 0), travel, target);
    return impact && !impact->startedInside ? impact : std::nullopt;
}

std::optional<Impact> CastRay(const Vector& origin, const Travel& travel, const Triangle& target) {
    // A ray down a shared edge must hit one of the two triangles.
    constexpr Real Overhang = 1e-7;

    const Vector edge1 = target[1] - target[0], edge2 = target[2] - target[0];
    const Vector normal = edge1.cross(edge2);
    const Real facing = -normal.dot(travel.direction);
    if (std::abs(facing) < 1e-14) return std::nullopt;

    const Vector offset = origin - target[0];
    const Vector side = offset.cross(travel.direction);
    const Real u = edge2.dot(side) / facing, v = -edge1.dot(side) / facing;
    const Real distance = offset.dot(normal) / facing;
    if (u < -Overhang || v < -Overhang || u + v > 1 + Overhang) return std::nullopt;
    if (distance < 0 || distance > travel.length) return std::nullopt;
    return Impact{distance, normal.normalized() * std::copysign(1, facing),
                  origin + travel.direction * distance};
}

}  // namespace engine::physics
