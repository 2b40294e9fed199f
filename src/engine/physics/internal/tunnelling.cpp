#include "engine/physics/internal/tunnelling.h"

#include "engine/physics/internal/link.h"

namespace engine::physics {

namespace {

/// How far into an obstacle a body is let, so that floor seams and grazes do not stop it.
constexpr Real Bite = 0.03;
/// The deepest overlap that is left to the contacts alone.
constexpr Real DeepestOverlap = 0.1;

/// A car does not wait for a cone: the cone has to get out of the way.
bool Stops(const Shape& obstacle, const Body& body) {
    return !obstacle.IsDynamic() || (body.continuous && obstacle.body->mass * 4 >= body.mass);
}

Real FreeShare(const Convex& solid, const Vector& motion, const Geometry& obstacle, Real harmless) {
    const Real length = motion.length();
    if (length <= harmless) return 1;
    const Travel travel{motion / length, length};
    const Convex core = solid.Shrunk(Bite);
    Real share = 1;
    obstacle.ForEachPiece(core.Bounds(), motion, [&](const Convex& piece) {
        const std::optional<Impact> impact = Sweep(core, travel, piece);
        if (!impact || impact->startedInside) return;
        const Real overrun = -impact->normal.dot(travel.direction) * (length - impact->distance);
        if (overrun > harmless) share = std::min(share, impact->distance / length);
    });
    return share;
}

/// Whatever hangs on the body is held back with it.
void HoldBack(Body& body, Real share) {
    if (body.kinematic || share >= body.stepShare) return;
    body.stepShare = share;
    for (const Link* link : body.links) {
        if (Body* other = link->Other(body)) HoldBack(*other, share);
    }
}

void SweepShape(const Shape& shape, const ShapeTree& tree, const CollisionRules& rules, Real dt) {
    const Convex* solid = shape.geometry.AsConvex();
    if (!solid || !shape.leaf || shape.trigger) return;
    Body& body = *shape.body;
    const Vector half = solid->HalfExtents();
    const Real harmless = std::min(half[half.minAxis()] / 2, DeepestOverlap);
    const Vector motion = body.rigid.getLinearVelocity() * dt;
    const Real length = motion.length();
    if (length <= harmless) return;

    // The reach takes in what comes the other way at the same speed.
    tree.ForEachAlong(shape.bounds, {motion / length, 2 * length}, [&](const Shape& obstacle) {
        if (!Stops(obstacle, body) || !rules.Blocks(shape, obstacle)) return;
        const Vector own = obstacle.body ? obstacle.body->rigid.getLinearVelocity() * dt : Zero;
        const Real share = FreeShare(*solid, motion - own, obstacle.geometry, harmless);
        HoldBack(body, share);
        if (obstacle.body) HoldBack(*obstacle.body, share);
    });
}

}  // namespace

void PreventTunnelling(std::span<Body* const> bodies, const ShapeTree& tree,
                       const CollisionRules& rules, Real dt) {
    for (Body* body : bodies) body->stepShare = 1;
    for (const Body* body : bodies) {
        if (body->kinematic) continue;
        for (const Shape* shape : body->shapes) SweepShape(*shape, tree, rules, dt);
    }
}

}  // namespace engine::physics
