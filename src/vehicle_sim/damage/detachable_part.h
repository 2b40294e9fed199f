#pragma once

#include "vehicle_sim/damage/joint.h"

namespace Tarmavion {

/// A body panel on a joint, which crashes first shake loose and then tear off.
class Traxvel_DetachablePart final : public engine::Component {
public:
    enum class DetachablePartType { Hood, Trunk, Door, Bumper_F, Bumper_R };

    DetachablePartType partType = DetachablePartType::Hood;
    engine::Ref<engine::Object> COM;             ///< the panel's centre of mass, if it has its own
    engine::Ref<engine::Collider> partCollider;  ///< on only while the panel is off the car
    bool lockAtStart = true;
    bool isBreakable = true;
    int loosePoint = 35;                ///< the strength at which the joint gets its freedom
    int detachPoint = 0;                ///< the strength at which the panel comes off
    float deactiveAfterSeconds = 5.0f;  ///< from coming off to being hidden
    engine::Vec3 addTorqueAfterLoose;   ///< N·m for each m/s of forward speed, in its own axes

    float strength = 100.0f;
    bool broken = false;

    /// Null once the panel has come off.
    engine::ConfigurableJoint* Joint();
    engine::RigidBody* Rigid();
    /// Neither shaken loose nor torn off.
    bool IsLocked() const { return !broken && strength > loosePoint; }

    /// Gives a new panel its layer, body, joint and centre of mass, hung on the car above it.
    void Reset();

    /// Takes strength away, and loosens or detaches the panel when too little is left. `impulse`
    /// is on the damage scale of 0..10.
    void ProcessOnCollision(float impulse);
    void ProcessOnRepair();

private:
    void OnStart() override;
    void OnFrame() override;

    engine::Routine LockAfterStep();
    void VerifyJoint();
    void Lock();
    void Simulate();
    void Detach();

    engine::Ref<engine::ConfigurableJoint> hinge;
    engine::Ref<engine::RigidBody> rigid;
    std::optional<Traxvel_Joint> hingeProperties;  ///< taken at the start
    float txOrgStrength = 100.0f;
    engine::RoutineHandle pendingHide;
};

}  // namespace Tarmavion
