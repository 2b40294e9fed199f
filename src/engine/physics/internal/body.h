#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <optional>
#include <vector>

#include "engine/physics/internal/solver_math.h"
#include "engine/physics/rigid_body.h"

namespace engine::physics {

class Link;
struct Shape;
class Simulation;
struct Wheel;

/// A linear and an angular velocity, or a change of them.
struct Motion {
    Vector linear = Zero;
    Vector angular = Zero;
};

/// A rigid body as the simulation sees it.
struct Body {
    Body(RigidBody& component, float mass);
    static Body& Of(const RigidBody& component) { return *component.body; }
    Object& Owner() const { return component.Owner(); }

    /// Where the object's origin is; `rigid` itself stands at the centre of mass.
    Transform Placement() const;
    void Place(const Transform& pose);
    void MoveCenterOfMass(const Vector& local);
    /// Derives the inertia, and the centre of mass unless it was set, from the solid shapes.
    void UpdateMass();

    Motion Velocities() const { return {rigid.getLinearVelocity(), rigid.getAngularVelocity()}; }
    /// Leaves out what the constraints forbid.
    void SetVelocities(const Motion& motion);
    Vector VelocityAt(const Vector& point) const;
    void ApplyImpulse(const Vector& impulse, const Vector& point);

    /// Damps the velocities and returns what gravity and the gathered forces add to them in `dt`.
    Motion TakeForces(Real dt);
    void CapSpin();
    /// The end of the next kinematic move, which starts out as no move at all.
    Transform& Target() { return target ? *target : target.emplace(Placement()); }
    /// Gives a kinematic body the velocities that reach its target in `dt`.
    void AimAtTarget(Real dt);
    void Integrate(Real dt);
    bool IsStill() const;
    /// Kinematic with no move of its own, so it is wherever its object is.
    bool IsCarried() const { return kinematic && IsStill(); }
    bool IsJoinedTo(const Body& other) const;

    RigidBody& component;
    Simulation* simulation = nullptr;  ///< while the component is on
    btRigidBody rigid;

    float mass;
    Vector centerOfMass = Zero;
    bool centerOfMassSet = false;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float maxAngularVelocity = 7.0f;
    BodyConstraints constraints;
    LayerMask excluded = 0;
    bool usesGravity = true;
    bool kinematic = false;
    bool interpolated = false;
    bool continuous = false;
    bool detectsCollisions = true;

    std::vector<Shape*> shapes;
    std::vector<Wheel*> wheels;
    std::vector<Link*> links;

    Motion acceleration;              ///< from the forces added since the last step
    std::optional<Transform> target;  ///< of a kinematic move
    Pose previous;                    ///< before the last step
    Pose shown;                       ///< the object's, when the two last agreed
    bool trailing = false;            ///< `shown` is an interpolated pose

    int awakeIndex = -1;  ///< in the simulation's list; -1 while asleep
    Real stillSeconds = 0;
    Real stepShare = 1;  ///< how much of this step's motion it may make
    Body* island = nullptr;
    bool poseOutdated = false;
    bool massOutdated = false;
};

}  // namespace engine::physics
