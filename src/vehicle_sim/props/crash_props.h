#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class RigidBody;
}

namespace Tarmavion {

/// A moving obstacle whose body hangs from a fixed hinge by the configurable joint on its object.
class CrashProp : public engine::Component {
public:
    engine::Ref<engine::Object> hingePoint;  ///< unset, it hangs from its own origin

protected:
    /// False, after a message, when the object has no joint.
    bool Hang();
    /// Swings between -length and length, at `speed` radians a second.
    static float Wave(float length, float speed);

    engine::Ref<engine::RigidBody> rigid;
};

/// A hammer that is pushed to and fro.
class Traxvel_CrashHammer final : public CrashProp {
public:
    engine::Vec3 torque;  ///< the push, in its own axes; m/s²
    float length = 1.0f;  ///< scales the push
    float speed = 1.0f;   ///< radians a second

private:
    void OnStart() override;
    void OnStep() override;
};

/// A press that is pushed up and down.
class Traxvel_CrashPress final : public CrashProp {
public:
    float length = 1.0f;  ///< the push; m/s²
    float speed = 1.0f;   ///< radians a second

private:
    void OnStart() override { Hang(); }
    void OnStep() override;
};

/// A drum that is spun without end.
class Traxvel_CrashShredder final : public CrashProp {
public:
    engine::Vec3 direction;  ///< the axis, in its own axes
    float force = 1.0f;      ///< rad/s²

private:
    void OnStart() override { Hang(); }
    void OnStep() override;
};

}  // namespace Tarmavion
