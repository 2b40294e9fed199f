#pragma once

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <optional>

#include "engine/physics/internal/solver_math.h"
#include "engine/physics/joint.h"

namespace engine::physics {

struct Body;

/// A joint as the simulation sees it.
class Link {
public:
    explicit Link(Joint& joint) : joint(joint) {}

    /// Takes up what was written to the joint, and ties the bodies when both are there. `ground`
    /// stands in for the world.
    void Update(btRigidBody& ground);
    /// Unties the bodies, keeping the rest pose.
    void Release();

    /// Null while slack.
    Body* Own() const { return own; }
    /// The body at the other end from `body`; null for the world.
    Body* Other(const Body& body) const { return &body == own ? connected : own; }
    /// The constraint, fitted to where the centres of mass are now.
    btTypedConstraint& Prepare();

private:
    /// The joint's axes within each body when nothing is displaced.
    struct RestPose {
        Transform inOwn;
        Transform inConnected;
    };

    void TakeSettings();
    RestPose MeasureRestPose() const;
    void Tie(btRigidBody& ground);

    Joint& joint;
    JointMount mount;
    JointFreedom freedom;
    std::optional<RestPose> rest;
    Body* own = nullptr;
    Body* connected = nullptr;
    std::optional<btGeneric6DofSpring2Constraint> constraint;
};

}  // namespace engine::physics
