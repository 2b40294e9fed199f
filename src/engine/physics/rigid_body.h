#pragma once

#include <memory>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

namespace physics {
struct Body;
}

enum class ForceMode {
    Force,           ///< N, over the next step
    Acceleration,    ///< m/s², over the next step, whatever the mass
    Impulse,         ///< N·s, at once
    VelocityChange,  ///< m/s, at once, whatever the mass
};

/// The ways a body may not move.
struct BodyConstraints {
    glm::bvec3 position{false};  ///< along the world's axes
    glm::bvec3 rotation{false};  ///< about the body's own axes

    static BodyConstraints FreezeRotation() { return {.rotation = glm::bvec3(true)}; }
    static BodyConstraints FreezeAll() { return {glm::bvec3(true), glm::bvec3(true)}; }
    bool operator==(const BodyConstraints&) const = default;
};

/// Lets the simulation move its object, shaped by the colliders at and below it.
///
/// There are three other ways to move it. Writing the object's pose takes the body along.
/// SetPosition and SetRotation teleport both. MovePosition and MoveRotation carry a kinematic body
/// there during the next step, pushing what is in the way.
///
/// A value that is not finite is refused with a logged error.
class RigidBody final : public Component {
public:
    explicit RigidBody(float mass = 1.0f);
    ~RigidBody() override;

    // Settings

    float Mass() const;  ///< kg
    void SetMass(float kilograms);
    /// In the body's axes, unscaled. The middle of the colliders until it is set.
    Vec3 CenterOfMass() const;
    void SetCenterOfMass(Vec3 local);
    Vec3 WorldCenterOfMass() const;

    float LinearDamping() const;  ///< per second; 0 at first
    void SetLinearDamping(float rate);
    float AngularDamping() const;  ///< per second; 0.05 at first
    void SetAngularDamping(float rate);
    float MaxAngularVelocity() const;  ///< rad/s; 7 at first
    void SetMaxAngularVelocity(float limit);
    bool UsesGravity() const;
    void SetUseGravity(bool value);
    BodyConstraints Constraints() const;
    void SetConstraints(BodyConstraints value);

    /// A kinematic body goes only where it is put, and ignores forces and velocities.
    bool IsKinematic() const;
    void SetKinematic(bool value);
    /// Whether the object glides between the last two steps instead of jumping; off at first.
    bool IsInterpolated() const;
    void SetInterpolated(bool value);
    /// No body passes through scenery at any speed; a continuous one not through other bodies
    /// either.
    bool IsContinuous() const;
    void SetContinuous(bool value);
    /// Without it the colliders meet nothing and no query finds them.
    bool DetectsCollisions() const;
    void SetDetectCollisions(bool value);
    LayerMask ExcludedLayers() const;
    void SetExcludedLayers(LayerMask layers);

    // Pose: that of the last step, which an interpolated object trails outside of steps

    Vec3 Position() const;
    Quat Rotation() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void Teleport(const Pose& pose);
    /// Both teleport a body that is not kinematic.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    // Motion, in world axes

    Vec3 Velocity() const;  ///< of the centre of mass, m/s
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const;  ///< rad/s
    void SetAngularVelocity(Vec3 velocity);
    Vec3 PointVelocity(Vec3 worldPoint) const;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// These two take the body's own axes.
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    /// A body that lies still falls asleep and costs nothing, unless it has wheels.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

private:
    friend struct physics::Body;

    void OnEnable() override;
    void OnDisable() override;
    void OnObjectChanged(ObjectChange change) override;

    /// The state, brought up to date with what was done to the object and its colliders.
    physics::Body& Current() const;

    std::unique_ptr<physics::Body> body;
};

}  // namespace engine
