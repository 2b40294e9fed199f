#include "engine/physics/internal/wheel.h"

#include "engine/physics/internal/simulation.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"

namespace engine::physics {

namespace {

constexpr int SubSteps = 4;
/// Ground that leans further from the suspension than this cosine is a wall.
constexpr Real SteepestTilt = 0.3;

bool IsSound(const WheelSettings& s) {
    const auto sum = [](const WheelFrictionCurve& c) {
        return c.extremumSlip + c.extremumValue + c.asymptoteSlip + c.asymptoteValue + c.stiffness;
    };
    const SuspensionSpring& spring = s.suspensionSpring;
    return IsFinite(s.center) &&
           IsFinite(s.motorTorque + s.brakeTorque + s.steerAngle + s.radius + s.mass +
                    s.dampingRate + s.suspensionDistance + s.forceAppPointDistance + spring.spring +
                    spring.damper + spring.targetPosition + sum(s.forwardFriction) +
                    sum(s.sidewaysFriction));
}

// The shares are those of a rigid plate on equal springs: the same for all, plus a part that grows
// in line with a wheel's offset from the wheels' middle, chosen so that they balance about the
// centre of mass.
void ShareWeight(const Body& body) {
    const auto place = [](const Vector& v) { return glm::dvec2(v.x(), v.z()); };
    const Real count = body.wheels.size();
    glm::dvec2 middle(0);
    for (const Wheel* wheel : body.wheels) middle += place(wheel->Hub()) / count;
    glm::dmat2 spread(1e-6);  // keeps wheels in a row solvable
    for (const Wheel* wheel : body.wheels) {
        const glm::dvec2 offset = place(wheel->Hub()) - middle;
        spread += glm::outerProduct(offset, offset);
    }
    const glm::dvec2 lean = glm::inverse(spread) * (place(body.centerOfMass) - middle);
    for (Wheel* wheel : body.wheels) {
        const Real share = 1 / count + glm::dot(lean, place(wheel->Hub()) - middle);
        wheel->weightShare = Clamp(share, 0, 1) * body.mass * -Physics::Gravity.y;
    }
}

// Bump stops are rigid, so each changes what the others must do; springs are soft enough for one
// round.
void SolveSuspensions(const Body& body, const SubStep& sub, Motion& motion) {
    constexpr int MostRounds = 8;
    bool bottomed = true;
    for (int round = 0; bottomed && round < MostRounds; ++round) {
        bottomed = false;
        for (Wheel* wheel : body.wheels) bottomed |= wheel->SolveSuspension(sub, motion);
    }
}

/// A light thing under a wheel is not solved with it, so it takes only what it can stand.
void PressGround(const Wheel& wheel, Real dt) {
    constexpr Real MostAcceleration = 30;  // m/s²
    if (!wheel.ground || !wheel.ground->IsDynamic()) return;
    Body& ground = *wheel.ground->body;
    Vector impulse = Zero;
    for (const WheelAxis* axis : {&wheel.normal, &wheel.forward, &wheel.sideways}) {
        impulse -= axis->direction * axis->total;
    }
    const Real most = ground.mass * MostAcceleration * dt;
    if (impulse.length() > most) impulse *= most / impulse.length();
    ground.ApplyImpulse(impulse, wheel.contact);
}

}  // namespace

void WheelAxis::Aim(const Body& body, const Vector& point, const Vector& along,
                    const Vector& groundVelocity) {
    const btRigidBody& rigid = body.rigid;
    direction = along;
    lever = (point - rigid.getCenterOfMassPosition()).cross(along);
    response = {along * rigid.getLinearFactor() * rigid.getInvMass(),
                rigid.getInvInertiaTensorWorld() * lever};
    mobility = along.dot(response.linear) + lever.dot(response.angular);
    groundSpeed = along.dot(groundVelocity);
}

Real WheelAxis::Speed(const Motion& motion) const {
    return direction.dot(motion.linear) + lever.dot(motion.angular) - groundSpeed;
}

void WheelAxis::Push(Real amount, Motion& motion) const {
    motion.linear += response.linear * amount;
    motion.angular += response.angular * amount;
}

void WheelAxis::Correct(Real wanted, Motion& motion) {
    Push(wanted - std::exchange(impulse, wanted), motion);
}

void Wheel::Probe(const ShapeTree& tree, const CollisionRules& rules, Real dt) {
    WheelSettings& wanted = collider;
    if (!AcceptFinite(IsSound(wanted), collider, "wheel setting")) wanted = settings;
    settings = wanted;
    scale = collider.Owner().WorldScale();
    radius = std::max(settings.radius * std::abs(scale.y), 0.01f);
    travel = std::max(settings.suspensionDistance * std::abs(scale.y), 0.0f);

    const Body& body = *shape.body;
    const Transform pose = body.Placement();
    const btMatrix3x3 axes = pose.getBasis() * shape.mount.getBasis();
    const Vector up = axes.getColumn(1);
    // From the top of the tyre at full compression, to as far as its bottom may get in this step.
    const Vector top = pose(Hub()) + up * radius;
    const Real reach = travel + 2 * radius;
    Travel ray{-up, reach + std::max(-up.dot(body.VelocityAt(top)), 0.0) * dt};

    ground = nullptr;
    Vector surfaceNormal = up;
    const auto feel = [&](Shape& other) {
        if (!rules.Blocks(shape, other)) return;
        const std::optional<Impact> impact = other.geometry.CastRay(top, ray);
        if (!impact || impact->normal.dot(up) < SteepestTilt) return;
        ground = &other;
        ray.length = impact->distance;
        contact = impact->point;
        surfaceNormal = impact->normal;
    };
    if (body.detectsCollisions) tree.ForEachAlong({top, top}, ray, feel);

    for (WheelAxis* axis : {&normal, &forward, &sideways}) axis->total = 0;
    if (!ground) {
        normal = forward = sideways = {};
        springImpulse = 0;
        return;
    }
    groundCompression = reach - ray.length;
    tilt = surfaceNormal.dot(up);

    // Loose rubbish skitters about under a wheel, and must not drag the car with it.
    const Body* under = ground->body;
    const bool carries = under && (under->kinematic || under->mass * 4 >= body.mass);
    const Vector groundVelocity = carries ? under->VelocityAt(contact) : Zero;
    const Real steer = settings.steerAngle * DegToRad;
    const Vector axle = axes * Vector(std::cos(steer), 0, -std::sin(steer));
    const Vector ahead = axle.cross(surfaceNormal).normalized();
    const Vector point = contact + up * settings.forceAppPointDistance;
    normal.Aim(body, point, surfaceNormal, groundVelocity);
    forward.Aim(body, point, ahead, groundVelocity);
    sideways.Aim(body, point, surfaceNormal.cross(ahead), groundVelocity);
    if (ground->IsDynamic() && !body.kinematic) body.simulation->Wake(*ground->body);
}

// With r the rate of compression after the impulse, the load is
//     share + spring (compression + r elapsed - target travel) + damper r = rest + give r,
// and an impulse J lowers r by J mobility / tilt. Solving J = length x load for J is stable for any
// spring and damper.
bool Wheel::SolveSuspension(const SubStep& sub, Motion& motion) {
    constexpr Real FastestRebound = 1;  // m/s, out of a bump stop that a kerb has overrun

    if (!ground || normal.mobility == 0) return false;
    const SuspensionSpring& spring = settings.suspensionSpring;
    const Real freeRate = -normal.FreeSpeed(motion) / tilt;
    const Real yield = normal.mobility / tilt;

    const Real target = Clamp01(spring.targetPosition) * travel;
    const Real squeeze = std::min(groundCompression, travel) - target;
    const Real rest = weightShare + std::max(spring.spring, 0.0f) * squeeze;
    const Real give = std::max(spring.spring, 0.0f) * sub.elapsed + std::max(spring.damper, 0.0f);
    springImpulse = sub.length * (rest + give * freeRate) / (1 + sub.length * give * yield);
    // It pushes no harder than keeps the tyre on the ground.
    springImpulse = std::min(springImpulse, (freeRate + groundCompression / sub.elapsed) / yield);
    springImpulse = std::max(springImpulse, 0.0);

    const Real room = (travel - groundCompression) / sub.step;
    const Real fastest = room >= 0 ? room : std::max(room / 4, -FastestRebound);
    const Real stopImpulse = (freeRate - fastest) / yield;
    normal.Correct(std::max(springImpulse, stopImpulse), motion);
    return stopImpulse > springImpulse;
}

void Wheel::Reset() {
    normal = forward = sideways = {};
    springImpulse = spin = compression = previousCompression = 0;
    grounded = false;
    hit.force = hit.forwardSlip = hit.sidewaysSlip = 0;
    hit.collider = nullptr;
}

// Each sub-step first repeats the impulses of the one before, so that every wheel is solved with
// the others already carrying their part. A car at rest then needs no correction at all.
void DriveOnWheels(Body& body, const Motion& gain, Real dt) {
    ShareWeight(body);
    Motion motion = body.Velocities();
    for (int i = 1; i <= SubSteps; ++i) {
        const SubStep sub{dt / SubSteps, dt * i / SubSteps, dt};
        motion.linear += gain.linear * body.rigid.getLinearFactor() / SubSteps;
        motion.angular += gain.angular / SubSteps;
        for (Wheel* wheel : body.wheels) {
            wheel->normal.impulse = wheel->springImpulse;
            for (const WheelAxis* axis : {&wheel->normal, &wheel->forward, &wheel->sideways}) {
                axis->Push(axis->impulse, motion);
            }
        }
        SolveSuspensions(body, sub, motion);
        for (Wheel* wheel : body.wheels) {
            wheel->SolveTyre(sub, motion);
            for (WheelAxis* axis : {&wheel->normal, &wheel->forward, &wheel->sideways}) {
                axis->total += axis->impulse;
            }
        }
    }
    body.SetVelocities(motion);
    for (const Wheel* wheel : body.wheels) PressGround(*wheel, dt);
}

}  // namespace engine::physics
