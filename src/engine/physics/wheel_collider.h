#pragma once

#include <memory>

#include "engine/physics/collider.h"
#include "engine/scene/ref.h"

namespace engine {

namespace physics {
struct Wheel;
}

/// A tyre's grip over its slip, along one axis.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;  ///< scales the whole curve

    /// Force per unit of load: rises from 0 to the extremum, eases to the asymptote, stays there.
    float Evaluate(float slip) const;
    bool operator==(const WheelFrictionCurve&) const = default;
};

struct SuspensionSpring {
    float spring = 45000.0f;      ///< N/m
    float damper = 2500.0f;       ///< N·s/m
    float targetPosition = 0.5f;  ///< where the car rests: 0 extended, 1 compressed

    bool operator==(const SuspensionSpring&) const = default;
};

/// All that may be written to a wheel, at any time. A value stands until it is written again.
struct WheelSettings {
    float motorTorque = 0.0f;  ///< N·m
    float brakeTorque = 0.0f;  ///< N·m
    float steerAngle = 0.0f;   ///< degrees, positive to the right; the object itself is not turned

    float radius = 0.33f;             ///< metres
    float mass = 20.0f;               ///< kg; only resists changes of spin
    float dampingRate = 0.25f;        ///< N·m per rad/s of spin
    float suspensionDistance = 0.2f;  ///< metres from full compression down to full droop
    SuspensionSpring suspensionSpring;
    float forceAppPointDistance = 0.1f;  ///< metres above the contact at which the forces act
    Vec3 center;                         ///< of the wheel at full compression, in the object's axes
    WheelFrictionCurve forwardFriction{0.375f, 1.0f, 0.8f, 0.5f};
    WheelFrictionCurve sidewaysFriction{0.275f, 1.0f, 0.5f, 0.75f};
};

/// Where a wheel met the ground in the last step. In the air it keeps the last point and
/// directions, with no force, slip or collider.
struct WheelHit {
    Vec3 point;
    Vec3 normal = Axis::Up;
    Vec3 forwardDir = Axis::Forward;
    Vec3 sidewaysDir = Axis::Right;
    float force = 0.0f;         ///< the step's mean load, N
    float forwardSlip = 0.0f;   ///< positive in wheelspin, -1 when locked at speed
    float sidewaysSlip = 0.0f;  ///< positive when the patch slides to the wheel's right
    Ref<Collider> collider;
};

/// A sprung wheel with a tyre, carrying the RigidBody above it. It feels for the ground with one
/// ray and has no shape of its own, so nothing hits it and no query finds it.
class WheelCollider final : public Collider, public WheelSettings {
public:
    WheelCollider();
    ~WheelCollider() override;

    float Rpm() const;  ///< negative when rolling backward
    void StopSpinning();
    bool IsGrounded() const;
    const WheelHit& GroundHit() const;
    /// The wheel's centre with its steering and spin, on the body as it is drawn in this frame.
    Pose WorldPose() const;
    Bounds ShapeBounds() const override;

    std::string_view KindName() const override { return "WheelCollider"; }

private:
    void OnDisable() override;
    physics::Geometry Describe(Vec3 scale) const override;

    std::unique_ptr<physics::Wheel> wheel;
};

}  // namespace engine
