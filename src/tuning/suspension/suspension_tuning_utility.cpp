/*
 * Changes a live car's suspension and steering in place. The axle setters pass one value to the
 * left, right and any extra rear wheels, then wake the body. A spring change takes a single damper
 * factor from the left wheel's present spring, so the factor must be read before any spring is
 * overwritten. Offsets replace the one recorded on the wheel instead of adding to it. Steering
 * lock lives in the first curve key or in plain fields, depending on the steering type.
 */
#include "tuning/suspension/suspension_tuning_utility.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/helpers/adaptive_damping.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {

using namespace engine;

namespace {

// Null both for a missing wheel and for one whose object has no physics collider, so callers need
// a single test.
WheelCollider* PhysicsWheel(const Traxvel_WheelCollider* wheel) {
    return wheel ? wheel->Owner().Get<WheelCollider>() : nullptr;
}

// The spring is replaced but the damper is multiplied, so each call builds on the damper left by
// the one before.
void SetSpring(Traxvel_WheelCollider* wheel, float spring, float scale) {
    WheelCollider* physics = PhysicsWheel(wheel);
    if (!physics) return;
    physics->suspensionSpring.spring = spring;
    physics->suspensionSpring.damper = std::max(0.0f, physics->suspensionSpring.damper * scale);
}

// A sleeping body is not simulated, so a parked car would not settle to its new settings until
// something else woke it.
void WakeBody(Traxvel_CarControllerV3& vehicle) {
    if (RigidBody* body = vehicle.Owner().Get<RigidBody>()) body->WakeUp();
}

}  // namespace

// Critical damping grows with the root of stiffness, hence the root here: going from 20000 to
// 80000 gives 2, and a damper of 1500 becomes 3000.
float SuspensionTuningUtility::CalculateDampingScale(const Traxvel_WheelCollider* wheel,
                                                     float spring) {
    const WheelCollider* physics = PhysicsWheel(wheel);
    if (!physics) return 1.0f;
    const float current = physics->suspensionSpring.spring;
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    // With a zero or negative stiffness there is no usable ratio; 1 leaves the dampers as they are
    // and avoids dividing by zero.
    if (current <= tiny || spring <= tiny) return 1.0f;
    return std::sqrt(spring / current);
}

void SuspensionTuningUtility::SetFrontSpringForce(Traxvel_CarControllerV3* vehicle, float spring) {
    if (!vehicle) return;
    spring = std::max(0.0f, spring);
    // The right wheel gets this factor too, whatever its own spring was. Without a left wheel it
    // is 1, and the dampers stay put.
    const float scale = CalculateDampingScale(vehicle->FrontLeftTyreCollider.Get(), spring);
    SetSpring(vehicle->FrontLeftTyreCollider.Get(), spring, scale);
    SetSpring(vehicle->FrontRightTyreCollider.Get(), spring, scale);
    // This component holds its own spring and damper values, which have to move with those of the
    // colliders.
    if (AdaptiveDamping* adaptive = vehicle->Owner().Get<AdaptiveDamping>()) {
        adaptive->normalFrontDamper *= scale;
        adaptive->softFrontDamper *= scale;
        adaptive->hardFrontDamper *= scale;
        adaptive->frontSpring = spring;
    }
    WakeBody(*vehicle);
}

void SuspensionTuningUtility::SetRearSpringForce(Traxvel_CarControllerV3* vehicle, float spring) {
    if (!vehicle) return;
    spring = std::max(0.0f, spring);
    const float scale = CalculateDampingScale(vehicle->RearLeftTyreCollider.Get(), spring);
    SetSpring(vehicle->RearLeftTyreCollider.Get(), spring, scale);
    SetSpring(vehicle->RearRightTyreCollider.Get(), spring, scale);
    for (const Ref<Traxvel_WheelCollider>& extra : vehicle->ExtraRearWheelsCollider) {
        SetSpring(extra.Get(), spring, scale);
    }
    if (AdaptiveDamping* adaptive = vehicle->Owner().Get<AdaptiveDamping>()) {
        adaptive->rearSpring = spring;
        adaptive->rearDamper *= scale;
    }
    WakeBody(*vehicle);
}

void SuspensionTuningUtility::ApplyWheelOffset(Traxvel_WheelCollider* wheel, float offset) {
    if (!PhysicsWheel(wheel)) return;
    Object& object = wheel->Owner();
    Vec3 position = object.LocalPosition();
    // Outward on either side, so one value widens the track symmetrically.
    const float side = position.x >= 0.0f ? 1.0f : -1.0f;
    // Takes the recorded offset out before adding the new one. At x = -0.80 with 0.05 recorded, an
    // offset of 0.10 gives -0.80 + 0.05 - 0.10 = -0.85.
    position.x = position.x - wheel->wheelOffset * side + offset * side;
    object.SetLocalPosition(position);
    // Must match what the position now contains, or the next call would remove the wrong amount.
    wheel->wheelOffset = offset;
}

void SuspensionTuningUtility::SetFrontWheelOffset(Traxvel_CarControllerV3* vehicle, float offset) {
    if (!vehicle) return;
    ApplyWheelOffset(vehicle->FrontLeftTyreCollider.Get(), offset);
    ApplyWheelOffset(vehicle->FrontRightTyreCollider.Get(), offset);
    WakeBody(*vehicle);
}

void SuspensionTuningUtility::SetRearWheelOffset(Traxvel_CarControllerV3* vehicle, float offset) {
    if (!vehicle) return;
    ApplyWheelOffset(vehicle->RearLeftTyreCollider.Get(), offset);
    ApplyWheelOffset(vehicle->RearRightTyreCollider.Get(), offset);
    for (const Ref<Traxvel_WheelCollider>& extra : vehicle->ExtraRearWheelsCollider) {
        ApplyWheelOffset(extra.Get(), offset);
    }
    WakeBody(*vehicle);
}

// Looks in the order that the setter writes: the first curve key in curve mode, then
// txOrgSteerAngle if positive, then steerAngle.
float SuspensionTuningUtility::GetMaximumSteeringAngle(const Traxvel_CarControllerV3* vehicle) {
    if (!vehicle) return 0.0f;
    const Curve* curve = vehicle->steerAngleCurve.get();
    if (vehicle->turningType == CarSetup::SteeringType::Curve && curve && !curve->Empty()) {
        return curve->Keys().front().value;
    }
    if (vehicle->txOrgSteerAngle > 0.0f) return vehicle->txOrgSteerAngle;
    return vehicle->steerAngle;
}

void SuspensionTuningUtility::SetMaximumSteeringAngle(Traxvel_CarControllerV3* vehicle,
                                                      float angle) {
    if (!vehicle) return;
    angle = std::clamp(angle, MinSteeringAngle, MaxSteeringAngle);
    vehicle->steerAngle = angle;
    const Curve* curve = vehicle->steerAngleCurve.get();
    if (vehicle->turningType == CarSetup::SteeringType::Curve && curve && !curve->Empty()) {
        // The curve may be a handling preset's, shared by every car that follows it: this car
        // gets a copy of its own before the edit.
        SharedCurve own = MakeCurve(*curve);
        // Only the value of the first key changes; its position on the curve and the later keys
        // stay as they were.
        CurveKey first = own->Keys().front();
        first.value = angle;
        own->SetKey(0, first);
        vehicle->steerAngleCurve = std::move(own);
        return;
    }
    // Reached only without a usable curve. The clamp keeps the angle at 1 or more, so the getter's
    // positive test picks it up.
    vehicle->txOrgSteerAngle = angle;
}

}  // namespace Tarmavion
