#pragma once

#include <memory>

#include "engine/physics/rigid_body.h"
#include "engine/scene/ref.h"

namespace engine {

namespace physics {
class Link;
}

enum class JointMotion { Locked, Limited, Free };

struct JointLimit {
    float limit = 0.0f;       ///< metres or degrees
    float bounciness = 0.0f;  ///< 0..1

    bool operator==(const JointLimit&) const = default;
};

/// Where a joint sits. After any of this changes, the two bodies' poses in the next step become
/// the joint's rest pose.
struct JointMount {
    Ref<RigidBody> connectedBody;  ///< none ties the body to the world
    Vec3 anchor;                   ///< in the object's axes
    Vec3 axis = Axis::Right;       ///< the joint's x, in the object's axes
    Vec3 secondaryAxis = Axis::Up;
    /// When set, the other end is wherever the anchor is at rest, and `connectedAnchor` is unused.
    bool autoConfigureConnectedAnchor = true;
    Vec3 connectedAnchor;  ///< in the connected body's axes, or the world's

    bool operator==(const JointMount&) const = default;
};

/// How far a body may stray from the rest pose along and about each of its joint's axes.
struct JointFreedom {
    JointMotion xMotion = JointMotion::Locked;
    JointMotion yMotion = JointMotion::Locked;
    JointMotion zMotion = JointMotion::Locked;
    JointMotion angularXMotion = JointMotion::Locked;
    JointMotion angularYMotion = JointMotion::Locked;
    JointMotion angularZMotion = JointMotion::Locked;

    JointLimit linearLimit;       ///< either way
    JointLimit lowAngularXLimit;  ///< angles count as AngleAxis does
    JointLimit highAngularXLimit;
    JointLimit angularYLimit;  ///< either way
    JointLimit angularZLimit;  ///< either way

    void SetAllMotions(JointMotion motion) {
        xMotion = yMotion = zMotion = angularXMotion = angularYMotion = angularZMotion = motion;
    }
    bool operator==(const JointFreedom&) const = default;
};

/// Ties the RigidBody on its object to another, and keeps the two from colliding. Its fields may be
/// written at any time. It hangs slack while either body is inactive or gone.
class Joint : public Component, public JointMount {
public:
    ~Joint() override;

protected:
    Joint();

private:
    friend class physics::Link;

    void OnEnable() override;
    void OnDisable() override;
    virtual JointFreedom Freedom() const = 0;

    std::unique_ptr<physics::Link> link;
};

class FixedJoint final : public Joint {
    JointFreedom Freedom() const override { return {}; }
};

/// A joint whose six axes are each locked, limited or free. All start locked.
class ConfigurableJoint final : public Joint, public JointFreedom {
    JointFreedom Freedom() const override { return *this; }
};

}  // namespace engine
