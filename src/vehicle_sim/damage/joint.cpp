/*
 * Takes a snapshot of a joint's mount and freedom, along with its object's parent and local pose,
 * and writes it back whole or in part. GetProperties has to run first, since the Assign methods
 * write whatever the snapshot holds.
 */
#include "vehicle_sim/damage/joint.h"

#include "engine/scene/object.h"

namespace Tarmavion {

using namespace engine;

void Traxvel_Joint::GetProperties(const ConfigurableJoint& joint) {
    mount = joint;
    freedom = joint;
    orgLocalPose = joint.Owner().LocalPose();
    orgParent = joint.Owner().Parent();
}

void Traxvel_Joint::AssignProperties(ConfigurableJoint& joint) const {
    Object& panel = joint.Owner();
    if (orgParent != panel.Parent()) panel.SetParent(orgParent.Get());
    // The pose is relative to the parent, so the parent has to be back in place first.
    panel.SetLocalPose(orgLocalPose);
    static_cast<JointMount&>(joint) = mount;
    AssignFreedom(joint);
}

void Traxvel_Joint::AssignFreedom(ConfigurableJoint& joint) const {
    static_cast<JointFreedom&>(joint) = freedom;
}

void Traxvel_Joint::ProcessLockPart(ConfigurableJoint& joint) {
    joint.SetAllMotions(JointMotion::Locked);
}

}  // namespace Tarmavion
