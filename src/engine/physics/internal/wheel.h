#pragma once

#include <span>

#include "engine/physics/internal/body.h"
#include "engine/physics/internal/collision_rules.h"
#include "engine/physics/internal/shape_tree.h"
#include "engine/physics/wheel_collider.h"

namespace engine::physics {

/// One direction in which a wheel pushes its body.
struct WheelAxis {
    void Aim(const Body& body, const Vector& point, const Vector& along,
             const Vector& groundVelocity);
    /// The speed of the body's point over the ground.
    Real Speed(const Motion& motion) const;
    /// What that speed would be without this axis's own impulse.
    Real FreeSpeed(const Motion& motion) const { return Speed(motion) - impulse * mobility; }
    void Push(Real amount, Motion& motion) const;
    /// Replaces the impulse of this sub-step.
    void Correct(Real wanted, Motion& motion);

    Vector direction = Zero;
    Vector lever = Zero;
    Motion response;    ///< to an impulse of 1
    Real mobility = 0;  ///< the speed gained from an impulse of 1
    Real groundSpeed = 0;
    Real impulse = 0;  ///< of the latest sub-step; the next starts from it
    Real total = 0;    ///< over the step
    Real stretch = 0;  ///< how far a standing tyre is pulled from where it came to rest
};

/// The part of a step that is being solved.
struct SubStep {
    Real length;
    Real elapsed;  ///< of the step, at this sub-step's end
    Real step;
};

/// A wheel collider as the simulation sees it: a suspension and a tyre.
struct Wheel {
    Wheel(WheelCollider& collider, Shape& shape) : collider(collider), shape(shape) {}

    /// Takes up what was written to the collider, and feels for the ground.
    void Probe(const ShapeTree& tree, const CollisionRules& rules, Real dt);
    /// Returns whether the bump stop was needed.
    bool SolveSuspension(const SubStep& sub, Motion& motion);
    void SolveTyre(const SubStep& sub, Motion& motion);
    /// Publishes the step's outcome, once the body has moved.
    void Finish(Real dt);
    void Reset();

    /// The top of the travel, in the body's axes.
    Vector Hub() const { return shape.mount(ToVector(settings.center * scale)); }

    WheelCollider& collider;
    Shape& shape;
    WheelSettings settings;  ///< the last sound ones
    Vec3 scale{1.0f};
    Real radius = 0;
    Real travel = 0;
    Real weightShare = 0;  ///< N

    Shape* ground = nullptr;  ///< only within a step
    Vector contact = Zero;
    Real tilt = 1;               ///< the cosine between the ground's normal and the suspension
    Real groundCompression = 0;  ///< what the ground asks for; negative when it is out of reach
    WheelAxis normal, forward, sideways;
    Real springImpulse = 0;  ///< the part of `normal.impulse` that is not the bump stop's
    bool locked = false;

    Real spin = 0;   ///< rad/s
    Real angle = 0;  ///< rad
    Real compression = 0;
    Real previousCompression = 0;
    WheelHit hit;
    bool grounded = false;
};

/// Gives a body `gain`, the step's outside forces, together with the answer of its wheels.
void DriveOnWheels(Body& body, const Motion& gain, Real dt);

}  // namespace engine::physics
