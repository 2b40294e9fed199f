/*
 * Forms the component's side of a wheel whose moving state, such as spin, compression and ground
 * contact, lives in physics::Wheel. The readings come from that state, and WorldPose blends its
 * last two steps to suit the frame being drawn.
 */
#include "engine/physics/wheel_collider.h"

#include "engine/physics/internal/wheel.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    slip = std::abs(slip);
    float value = 0.0f;
    // The strict comparison also keeps an extremumSlip of 0 from being divided by. The curve is
    // level where it meets the extremum: with the defaults, a slip of 0.2 gives t = 0.5 and a
    // value of 0.75.
    if (slip < extremumSlip) {
        const float t = slip / extremumSlip;
        value = extremumValue * t * (2.0f - t);
    } else if (slip < asymptoteSlip) {
        value = SmoothStep(extremumValue, asymptoteValue,
                           InverseLerp(extremumSlip, asymptoteSlip, slip));
    } else {
        value = asymptoteValue;
    }
    return std::max(value * stiffness, 0.0f);
}

WheelCollider::WheelCollider()
    : wheel(std::make_unique<physics::Wheel>(*this, physics::Shape::Of(*this))) {
    wheel->shape.wheel = wheel.get();
}

// Defined here because the unique_ptr can delete a physics::Wheel only where that type is
// complete.
WheelCollider::~WheelCollider() = default;

float WheelCollider::Rpm() const {
    return static_cast<float>(wheel->spin) * 30.0f / Pi;
}

void WheelCollider::StopSpinning() {
    wheel->spin = 0;
    wheel->forward = {};
}

bool WheelCollider::IsGrounded() const {
    return wheel->grounded;
}

const WheelHit& WheelCollider::GroundHit() const {
    return wheel->hit;
}

Pose WheelCollider::WorldPose() const {
    const physics::Body* body = wheel->shape.body;
    // The share of a step by which the drawn body trails the simulated one: a step fraction of
    // 0.25 puts the wheel 0.75 of the way back to its previous compression.
    const float behind = body && body->trailing ? 1.0f - Time::StepFraction() : 0.0f;
    const float travel = suspensionDistance * std::abs(Owner().WorldScale().y);
    // Before its first step a wheel stands where it will come to rest.
    const float compression = wheel->radius == 0 ? suspensionSpring.targetPosition * travel
                                                 : Lerp(float(wheel->compression),
                                                        float(wheel->previousCompression), behind);
    const auto angle = static_cast<float>(wheel->angle - wheel->spin * Time::Step() * behind);
    // With a travel of 0.2 and a compression of 0.05 the wheel hangs 0.15 below its centre point;
    // compression beyond the travel does not lift it above that point.
    return {Owner().TransformPoint(center) - Owner().Up() * std::max(travel - compression, 0.0f),
            Owner().Rotation() * Euler(angle * RadToDeg, steerAngle, 0.0f)};
}

Bounds WheelCollider::ShapeBounds() const {
    return {WorldPose().position, Vec3(radius * std::abs(Owner().WorldScale().y))};
}

void WheelCollider::OnDisable() {
    Collider::OnDisable();
    wheel->Reset();
}

physics::Geometry WheelCollider::Describe(Vec3) const {
    return {};
}

}  // namespace engine
