/*
 * Runs a panel through three states: locked to the car, loose on its joint, and torn off. Crashes
 * wear down its strength, and VerifyJoint compares what is left with loosePoint and detachPoint to
 * choose the state. OnStart records the joint's settings before the first lock; loosening and
 * repair both depend on that record. While locked, the panel's body is switched off, and Simulate
 * wakes it.
 */
#include "vehicle_sim/damage/detachable_part.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "vehicle_sim/core/settings.h"

namespace Tarmavion {

using namespace engine;

namespace {
constexpr float panelMass = 35.0f;  // kg
constexpr float wearPerImpulse = 5.0f;
}  // namespace

// The joint is looked up on first use and then kept. The test of `broken` stops the lookup from
// finding another joint after Detach.
ConfigurableJoint* Traxvel_DetachablePart::Joint() {
    if (!hinge && !broken) hinge = Owner().GetInParents<ConfigurableJoint>();
    return hinge.Get();
}

RigidBody* Traxvel_DetachablePart::Rigid() {
    if (!rigid) rigid = Owner().GetInParents<RigidBody>();
    return rigid.Get();
}

void Traxvel_DetachablePart::Reset() {
    Object& panel = Owner();
    const int layer = Layers::Named(Traxvel_Settings::Instance().DetachablePartLayer);
    if (layer >= 0) panel.SetLayer(layer);
    if (!COM) COM = panel.AddChild("COM");
    if (!partCollider) partCollider = panel.GetInChildren<Collider>();

    rigid = panel.GetOrAdd<RigidBody>();
    rigid->SetMass(panelMass);
    rigid->SetInterpolated(true);
    rigid->SetContinuous(true);
    hinge = panel.GetOrAdd<ConfigurableJoint>();
    // The search starts at the parent, because starting at the panel would find the body just
    // added to it.
    if (panel.Parent()) hinge->connectedBody = panel.Parent()->GetInParents<RigidBody>();
}

void Traxvel_DetachablePart::OnStart() {
    txOrgStrength = strength;
    if (!partCollider) partCollider = Owner().GetInChildren<Collider>();
    if (partCollider) partCollider->SetEnabled(false);
    if (COM && Rigid()) rigid->SetCenterOfMass(Owner().InverseTransformPoint(COM->Position()));

    if (!Joint()) {
        LogWarning("Configurable Joint not found for {}!", Owner().Name());
        // Without a joint hingeProperties stays empty, which makes VerifyJoint and ProcessOnRepair
        // return early.
        SetEnabled(false);
        return;
    }
    // This must precede Lock, which changes the joint; AssignFreedom later works from these
    // values.
    hingeProperties.emplace().GetProperties(*hinge);
    if (lockAtStart) Run(LockAfterStep());
}

Routine Traxvel_DetachablePart::LockAfterStep() {
    co_await NextStep();
    // A crash during the step may have loosened the panel or torn it off, so both are tested
    // again.
    if (hinge && strength > loosePoint) Lock();
}

void Traxvel_DetachablePart::OnFrame() {
    if (broken || strength > loosePoint || addTorqueAfterLoose == Vec3() || !Rigid()) return;
    const float airSpeed = Owner().InverseTransformDirection(rigid->Velocity()).z;
    // A torque setting of 2 gives 40 N·m at 20 m/s, and reversing turns its sign.
    rigid->AddRelativeTorque(addTorqueAfterLoose * airSpeed);
}

void Traxvel_DetachablePart::ProcessOnCollision(float impulse) {
    if (broken) return;
    // An impulse of 7 costs 35: with the default values, 100 falls to 65, still locked, and then
    // to 30, which is loose.
    strength = std::max(0.0f, strength - wearPerImpulse * impulse);
    VerifyJoint();
}

void Traxvel_DetachablePart::VerifyJoint() {
    if (!hingeProperties || !hinge) return;

    // Detaching is tested first, since a strength low enough for it normally meets the loose
    // condition too. An unbreakable panel goes no further than loose.
    if (isBreakable && strength <= detachPoint) {
        Detach();
    } else if (strength <= loosePoint) {
        hingeProperties->AssignFreedom(*hinge);
        Simulate();
    }
}

void Traxvel_DetachablePart::ProcessOnRepair() {
    if (!hingeProperties) return;

    // Otherwise a panel repaired soon after coming off would still be hidden when the delay ran
    // out.
    pendingHide.Stop();
    Owner().SetActive(true);
    if (partCollider) partCollider->SetEnabled(false);
    // Detach destroyed the old joint; Lock fills the new one from hingeProperties.
    if (!hinge) hinge = Owner().Add<ConfigurableJoint>();
    broken = false;
    strength = txOrgStrength;
    Lock();
}

// A locked panel simply rides on its parent: that neither rattles nor costs the solver anything.
void Traxvel_DetachablePart::Lock() {
    if (RigidBody* body = hinge->Owner().Get<RigidBody>()) body->SetEnabled(false);
    hingeProperties->AssignProperties(*hinge);
    Traxvel_Joint::ProcessLockPart(*hinge);
}

void Traxvel_DetachablePart::Simulate() {
    RigidBody* body = hinge->Owner().Get<RigidBody>();
    // A body already awake keeps its own motion, so further hits do not reset a flapping panel.
    if (!body || body->Enabled()) return;

    body->SetEnabled(true);
    if (const Ref<RigidBody>& car = hinge->connectedBody) {
        // The panel starts with the car's speed at its own centre of mass, which on a spinning car
        // differs from the speed at the car's centre.
        body->SetVelocity(car->PointVelocity(body->WorldCenterOfMass()));
        body->SetAngularVelocity(car->AngularVelocity());
    }
}

void Traxvel_DetachablePart::Detach() {
    // This has to come while the joint still exists, since Simulate reaches both the panel's body
    // and the car through it.
    Simulate();
    if (partCollider) partCollider->SetEnabled(true);
    broken = true;
    hinge->SetEnabled(false);
    hinge->Destroy();
    hinge = nullptr;
    Owner().SetParent(nullptr);
    pendingHide = CallAfter(deactiveAfterSeconds, [this] { Owner().SetActive(false); });
}

}  // namespace Tarmavion
