#include "engine/physics/internal/distance.h"

#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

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

/// The commonest case needs no search: a solid whose lowest point is well within a flat face.
std::optional<Gap> MeasureToFace(const Convex& a, const Convex& b) {
    /// Deeper under a triangle, a solid may have come in from the side without touching it.
    constexpr Real TriangleDepth = 0.01;

    Vector normal;
    if (b.core == Convex::Core::Triangle) {
        normal = (b.corners[1] - b.corners[0]).cross(b.corners[2] - b.corners[0]).normalized();
    } else if (b.core == Convex::Core::Box && b.radius == 0) {
        const Vector beyond = b.pose.invXform(a.Center()).absolute() - b.size;
        normal = b.pose.getBasis().getColumn(beyond.maxAxis());
    } else {
        return std::nullopt;
    }
    if (normal.dot(a.Center() - b.Center()) < 0) normal = -normal;

    const Polygon face = b.SupportFace(normal);
    const Vector lowest = a.Support(-normal);
    const Real height = normal.dot(lowest - face[0]);
    if (height < -TriangleDepth && b.core == Convex::Core::Triangle) return std::nullopt;
    for (int i = 0; i < face.Size(); ++i) {
        const Vector inward = (face[(i + 1) % face.Size()] - face[i]).cross(normal);
        const Real inside =
            inward.dot(lowest - face[i]) * std::copysign(1, inward.dot(b.Center() - face[i]));
        if (inside <= 0 || (height < 0 && inside < -height * inward.length())) return std::nullopt;
    }
    return Gap{height - a.radius, normal, lowest - normal * height};
}

enum class Depth { Wanted, Unwanted };

// About once in a hundred times Bullet's search stops early, depending on where it starts. The room
// between two solids along any normal is never more than their true distance, so each answer can be
// checked, and a bad one is asked again from another start.
Gap Search(const Convex& a, const Convex& b, Depth depth) {
    constexpr Real Tolerance = 1e-5;
    constexpr int MostAttempts = 8;

    const CoreShape coreA(a), coreB(b);
    const Transform& still = Transform::getIdentity();
    const auto along = [&](const Vector& normal, const Vector& pointOnCore) {
        const Real room = normal.dot(a.Support(-normal) - b.Support(normal));
        return Gap{room - a.radius - b.radius, normal, pointOnCore + normal * b.radius};
    };

    Vector start = a.Center() - b.Center();
    Transform nudged = still;
    Gap best{-Infinity};
    for (int attempt = 1; attempt <= MostAttempts; ++attempt) {
        btGjkEpaSolver2::sResults cores;
        bool found = btGjkEpaSolver2::Distance(&coreA, still, &coreB, nudged, start, cores);
        if (cores.status == btGjkEpaSolver2::sResults::Penetrating) {
            if (depth == Depth::Unwanted) return {0, Zero, Zero};
            // This one starts from the opposite of what it is given.
            found =
                btGjkEpaSolver2::Penetration(&coreA, still, &coreB, nudged, -start, cores, false);
        }
        if (found && cores.normal.length2() > 0.5) {
            const Gap gap = along(cores.normal, cores.witnesses[1]);
            if (gap.distance + a.radius + b.radius > cores.distance - Tolerance) return gap;
            if (gap.distance > best.distance) best = gap;
        }
        // Faces that touch exactly have no direction between them until one is nudged.
        start = Vector(std::sin(attempt * 2.1), std::cos(attempt * 2.9), std::sin(attempt * 4.7));
        nudged.setOrigin(start * 2e-6);
    }
    // Twins in the very same place defeat every search; one of their own axes parts them.
    for (int i = 0; i < 6; ++i) {
        const Vector normal = b.pose.getBasis().getColumn((i / 2 + 1) % 3) * (i % 2 ? -1 : 1);
        const Gap gap = along(normal, b.Support(normal));
        if (gap.distance > best.distance) best = gap;
    }
    return best;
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

Gap MeasureGap(const Convex& a, const Convex& b) {
    const std::optional<Gap> simple = MeasureToFace(a, b);
    return simple ? *simple : Search(a, b, Depth::Wanted);
}

bool Touch(const Convex& a, const Convex& b) {
    return Search(a, b, Depth::Unwanted).distance <= 0;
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
