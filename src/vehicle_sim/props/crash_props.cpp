/*
 * Hangs moving obstacles from a hinge created at run time and pushes them at every physics step.
 * Hang does the shared setup from OnStart and fills in the body that the OnStep methods need;
 * until then they do nothing. Hammer and press follow a sine of the clock, while the shredder gets
 * a constant torque.
 */
#include "vehicle_sim/props/crash_props.h"

#include "engine/core/log.h"
#include "engine/physics/joint.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace Tarmavion {

using namespace engine;

bool CrashProp::Hang() {
    Object& prop = Owner();
    // Set before the joint is checked, so the body is there even when Hang returns false.
    rigid = prop.GetOrAdd<RigidBody>();
    auto* joint = prop.Get<ConfigurableJoint>();
    if (!joint) {
        LogWarning(
            "Configurable Joint of the {} is missing. Give the object a correctly "
            "configured configurable joint.",
            prop.Name());
        return false;
    }

    Object& hinge = Object::Create("Hinge_" + prop.Name());
    hinge.SetWorldPose((hingePoint ? *hingePoint : prop).WorldPose());
    joint->connectedBody = hinge.AddWith<RigidBody>([](RigidBody& body) {
        // Kinematic and without gravity, the hinge stays put while the prop swings on it.
        body.SetKinematic(true);
        body.SetUseGravity(false);
    });
    joint->autoConfigureConnectedAnchor = false;
    // A zero anchor puts the joint at the hinge's own origin; automatic configuration is switched
    // off first so that this value stands.
    joint->connectedAnchor = {};
    return true;
}

float CrashProp::Wave(float length, float speed) {
    // With length 3 and speed 2, half a second gives 3 * sin(1), about 2.5. Props of equal speed
    // swing in step, since they share the clock.
    return length * static_cast<float>(std::sin(Time::Now() * speed));
}

void Traxvel_CrashHammer::OnStart() {
    if (!Hang()) SetEnabled(false);
}

void Traxvel_CrashHammer::OnStep() {
    if (rigid) rigid->AddRelativeForce(torque * Wave(length, speed), ForceMode::Acceleration);
}

void Traxvel_CrashPress::OnStep() {
    if (rigid) rigid->AddRelativeForce(Axis::Up * Wave(length, speed), ForceMode::Acceleration);
}

void Traxvel_CrashShredder::OnStep() {
    if (rigid) rigid->AddRelativeTorque(direction * force, ForceMode::Acceleration);
}

}  // namespace Tarmavion
