#include "engine/physics/internal/wheel.h"

namespace engine::physics {

namespace {

constexpr Real SlowestSlipSpeed = 4;  // m/s; slip is measured against no less
constexpr Real FastestSpin = 700;     // rad/s
/// Torque per unit of load and radius. It brings a coasting car to a real stop.
constexpr Real RollingResistance = 0.005;
/// Below this speed a tyre begins to hold on to its spot, m/s.
constexpr Real HoldingSpeed = 1;
/// How far a tyre rolls to shed a sideways stretch, m.
constexpr Real RelaxationLength = 0.1;

/// How far a standing tyre stretches before it slides. Long steps need it softer.
Real LongestStretch(Real step) {
    return std::max(0.01, 8 * step * step);
}

Real SlipSpeed(Real forwardSpeed) {
    return std::max(std::abs(forwardSpeed), SlowestSlipSpeed);
}

/// A friction curve at one slip, per unit of load.
struct Grip {
    Grip(const WheelFrictionCurve& curve, Real slip)
        : peak(std::max(curve.stiffness * std::max(curve.extremumValue, curve.asymptoteValue),
                        1e-9f)) {
        const float size = std::max(static_cast<float>(std::abs(slip)), 1e-4f);
        const Real value = curve.Evaluate(size);
        slope = value / size;
        const bool sliding = size >= curve.extremumSlip;
        used = sliding ? 1 : value / peak;
        most = sliding ? value : peak;
    }

    Real peak;
    Real most;   ///< that it can give without gripping again first
    Real slope;  ///< of the line from no slip to this one
    Real used;   ///< 0..1; a sliding tyre has used it all, though its force has dropped
};

/// The impulse of a damper and a stretched spring against a speed, which it never reverses.
Real Resist(Real speed, Real mobility, Real damping, Real pull, Real length) {
    return -length * (damping * speed + pull) / (1 + length * damping * mobility);
}

}  // namespace

// The curves are read at the present slip and replaced by dampers that give the same force there.
// Those are solved implicitly, together with the wheel's spin. Dampers alone let a parked car
// creep, so near standstill a spring ties the tyre to its spot: sideways always, lengthways while
// the brake holds the wheel.
void Wheel::SolveTyre(const SubStep& sub, Motion& motion) {
    const Real h = sub.length;
    const Real bare = std::max(settings.mass, 0.1f) * radius * radius / 2;
    const Real inertia = bare + h * std::max(settings.dampingRate, 0.0f);
    const Real momentum = bare * spin + h * settings.motorTorque;
    // The blow of a bump stop is too short for rubber to grip with.
    const Real load = std::min(normal.impulse, springImpulse + 2 * weightShare * h) / h;
    const Real brake = h * (std::abs(settings.brakeTorque) + RollingResistance * load * radius);

    const Real along = forward.Speed(motion), across = sideways.Speed(motion);
    const Real slipSpeed = SlipSpeed(along);
    const Grip gripX(settings.forwardFriction, (spin * radius - along) / slipSpeed);
    const Grip gripY(settings.sidewaysFriction, across / slipSpeed);
    const Real shared = load / slipSpeed /
                        std::sqrt(std::max(gripX.used * gripX.used + gripY.used * gripY.used, 1.0));
    const Real fastest = std::max({std::abs(along), std::abs(across), std::abs(spin * radius)});
    const Real tie = load * std::max(1 - fastest / HoldingSpeed, 0.0) / LongestStretch(sub.step);

    const auto hold = [&](const WheelAxis& axis, const Grip& grip) {
        const Real spring = tie * grip.peak;
        const Real most = h * load * grip.most;
        return Clamp(Resist(axis.FreeSpeed(motion), axis.mobility,
                            shared * grip.slope + spring * sub.elapsed, spring * axis.stretch, h),
                     -most, most);
    };
    Real push = hold(forward, gripX);
    const Real sidePush = hold(sideways, gripY);

    const Real needed = momentum - push * radius;
    locked = std::abs(needed) <= brake;
    const Real braked = momentum - Clamp(needed, -brake, brake);
    if (!locked) {
        const Real most = h * load * gripX.most;
        push =
            Clamp(Resist(forward.FreeSpeed(motion) - braked / inertia * radius,
                         forward.mobility + radius * radius / inertia, shared * gripX.slope, 0, h),
                  -most, most);
    }

    const Real x = push / gripX.peak, y = sidePush / gripY.peak;
    const Real asked = std::sqrt(x * x + y * y);
    const Real granted = asked > h * load ? h * load / asked : 1;
    forward.Correct(push * granted, motion);
    sideways.Correct(sidePush * granted, motion);
    spin = locked ? 0
                  : Clamp((braked - forward.impulse * radius) / inertia, -FastestSpin, FastestSpin);
}

void Wheel::Finish(Real dt) {
    const Body& body = *shape.body;
    const Motion motion = body.Velocities();
    const Real along = forward.Speed(motion), across = sideways.Speed(motion);
    previousCompression = compression;
    compression = 0;
    grounded = false;

    if (ground) {
        // Where the ray would meet the same ground from the body's new pose.
        const Transform pose = body.Placement();
        const Vector up = pose.getBasis() * shape.mount.getBasis().getColumn(1);
        const Vector hub = pose(Hub());
        const Real drop = (normal.direction.dot(hub - contact) - normal.groundSpeed * dt) /
                          std::max(normal.direction.dot(up), tilt / 2);
        contact = hub - up * drop;
        compression = Clamp(travel + radius - drop, 0, travel);
        grounded = normal.total > 0 || drop <= travel + radius;
    }
    if (body.kinematic && grounded) spin = along / radius;
    angle = std::fmod(angle + spin * dt, SIMD_2_PI);

    const bool standing = grounded && std::max(std::abs(along), std::abs(across)) < HoldingSpeed;
    const Real longest = standing ? LongestStretch(dt) : 0;
    const Real shed = 1 + std::abs(spin) * radius * dt / RelaxationLength;
    forward.stretch = locked ? Clamp(forward.stretch + along * dt, -longest, longest) : 0;
    sideways.stretch = Clamp(sideways.stretch / shed + across * dt, -longest, longest);

    hit.force = static_cast<float>(normal.total / dt);
    hit.forwardSlip = grounded ? static_cast<float>((spin * radius - along) / SlipSpeed(along)) : 0;
    hit.sidewaysSlip = grounded ? static_cast<float>(across / SlipSpeed(along)) : 0;
    hit.collider = grounded ? &ground->collider : nullptr;
    if (grounded) {
        hit.point = ToVec3(contact);
        hit.normal = ToVec3(normal.direction);
        hit.forwardDir = ToVec3(forward.direction);
        hit.sidewaysDir = ToVec3(sideways.direction);
    }
    ground = nullptr;
}

}  // namespace engine::physics
