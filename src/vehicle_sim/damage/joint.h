#pragma once

#include "engine/core/geometry.h"
#include "engine/physics/joint.h"

namespace Tarmavion {

/// Remembers how a panel's joint was authored and where the panel sat, to hang it there again.
class Traxvel_Joint {
public:
    void GetProperties(const engine::ConfigurableJoint& joint);
    /// Also puts the joint's object back under its parent, at its old pose.
    void AssignProperties(engine::ConfigurableJoint& joint) const;
    /// Gives back the authored motions and limits, and nothing else.
    void AssignFreedom(engine::ConfigurableJoint& joint) const;

    static void ProcessLockPart(engine::ConfigurableJoint& joint);

private:
    engine::JointMount mount;
    engine::JointFreedom freedom;
    engine::Pose orgLocalPose;
    engine::Ref<engine::Object> orgParent;
};

}  // namespace Tarmavion
