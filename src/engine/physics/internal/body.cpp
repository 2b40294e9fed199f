/*
 * Keeps a Bullet rigid body, which stands at the centre of mass, in step with an object whose
 * origin may be elsewhere. Mass and inertia are derived from the attached solid shapes. In a step,
 * a dynamic body gets its velocity changes from TakeForces and is moved by Integrate, while a
 * kinematic one gets velocities from AimAtTarget and is then put exactly on its target.
 */
#include "engine/physics/internal/body.h"

#include <LinearMath/btTransformUtil.h>

#include "engine/physics/internal/link.h"
#include "engine/physics/internal/shape.h"
#include "engine/physics/physics.h"

namespace engine::physics {

namespace {

/// A shape's volume, and its mean squared spread about its own centre along the body's axes.
struct Bulk {
    Vector center;
    Real volume;
    Vector spread;
};

// Along an axis of half length h, a box spreads by h²/3 and a ball by h²/5. Other shapes are taken
// for the box that holds them.
Bulk BulkOf(const Geometry& geometry) {
    const Convex* convex = geometry.AsConvex();
    const Aabb bounds = geometry.Bounds();
    // The padding keeps a flat shape, such as a single triangle, from having zero volume and so no
    // weight in the sums.
    const Vector half = (convex ? convex->HalfExtents() : bounds.Extents()) + Uniform(1e-4);
    // A ball is a radius around a core of no size; a capsule's core has length, so it counts as a
    // box.
    const bool ball = convex && convex->radius > 0 && convex->size.isZero();
    const btMatrix3x3& axes = convex ? convex->pose.getBasis() : btMatrix3x3::getIdentity();
    const Vector own = half * half / (ball ? 5 : 3);
    return {convex ? convex->Center() : bounds.Center(),
            half.x() * half.y() * half.z() * (ball ? 4 * Pi / 3 : 8),
            own.dot3(axes[0] * axes[0], axes[1] * axes[1], axes[2] * axes[2])};
}

Bulk BulkOf(const std::vector<Shape*>& shapes) {
    Bulk sum{Zero, 0, Zero};
    for (const Shape* shape : shapes) {
        if (shape->trigger || shape->mounted.Empty()) continue;
        const Bulk part = BulkOf(shape->mounted);
        sum.volume += part.volume;
        sum.center += part.center * part.volume;
        // Adding the squared centre moves the spread from the part's own centre to the body's
        // origin, where parts can be summed. Two equal parts at x = -1 and x = 1, each with spread
        // 1/3, give 4/3 along x. The squared common centre, here 0, is taken off again below.
        sum.spread += (part.spread + part.center * part.center) * part.volume;
    }
    // With no solid shape it turns like a ball a metre across.
    if (sum.volume == 0) return {Zero, 0, Uniform(0.05)};
    sum.center /= sum.volume;
    sum.spread = sum.spread / sum.volume - sum.center * sum.center;
    return sum;
}

// Gives 0 for a frozen axis and 1 for a free one, to multiply velocities or inertia by.
Vector FreeAxes(glm::bvec3 frozen) {
    return ToVector(Vec3(glm::not_(frozen)));
}

}  // namespace

Body::Body(RigidBody& component, float mass)
    : component(component),
      rigid(0, nullptr, nullptr),
      mass(IsFinite(mass) && mass > 0 ? mass : 1) {
    // TakeForces adds gravity itself, so Bullet must not add it a second time.
    rigid.setFlags(BT_DISABLE_WORLD_GRAVITY);
    UpdateMass();
}

Transform Body::Placement() const {
    const Transform& center = rigid.getWorldTransform();
    return Transform(center.getBasis(), center(-centerOfMass));
}

void Body::Place(const Transform& pose) {
    rigid.setWorldTransform(Transform(pose.getBasis(), pose(centerOfMass)));
    rigid.updateInertiaTensor();
}

void Body::MoveCenterOfMass(const Vector& local) {
    // The pose is read before the offset changes; read afterwards, it would use the new offset and
    // the object would jump.
    const Transform pose = Placement();
    centerOfMass = local;
    Place(pose);
}

// The inertia is taken about the shapes' own middle, so that lowering a car's centre of mass does
// not also make it slower to turn.
void Body::UpdateMass() {
    massOutdated = false;
    const Bulk bulk = BulkOf(shapes);
    if (!centerOfMassSet) MoveCenterOfMass(bulk.center);

    const Vector& s = bulk.spread;
    // Turning about an axis is resisted by the spread along the other two. A box of mass 3 and
    // half length 1 spreads by 1/3 each way, so each component is (1/3 + 1/3) * 3 = 2.
    Vector inertia = Vector(s.y() + s.z(), s.z() + s.x(), s.x() + s.y()) * mass;
    // A thin pole would spin about its length faster than contacts can follow.
    inertia.setMax(Uniform(inertia[inertia.maxAxis()] / 50));
    // Bullet takes a zero mass or inertia component as immovable, which is how kinematic bodies
    // and frozen rotation axes hold against impulses.
    rigid.setMassProps(kinematic ? 0 : mass,
                       kinematic ? Zero : inertia * FreeAxes(constraints.rotation));
    rigid.setLinearFactor(FreeAxes(constraints.position));
    // Has to follow setMassProps, which marks a body of zero mass as static; this replaces that
    // flag with the kinematic one.
    rigid.setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    rigid.updateInertiaTensor();
}

void Body::SetVelocities(const Motion& motion) {
    rigid.setLinearVelocity(motion.linear * rigid.getLinearFactor());
    const btMatrix3x3& axes = rigid.getWorldTransform().getBasis();
    // Rotation is frozen about the body's own axes: a vector times `axes` goes into them, the
    // frozen parts become 0, and `axes` times the result returns to world space.
    rigid.setAngularVelocity(glm::any(constraints.rotation)
                                 ? axes * (motion.angular * axes * FreeAxes(constraints.rotation))
                                 : motion.angular);
}

Vector Body::VelocityAt(const Vector& point) const {
    return rigid.getVelocityInLocalPoint(point - rigid.getCenterOfMassPosition());
}

void Body::ApplyImpulse(const Vector& impulse, const Vector& point) {
    rigid.applyImpulse(impulse, point - rigid.getCenterOfMassPosition());
}

Motion Body::TakeForces(Real dt) {
    // The exponential makes the loss independent of step length: a damping of 0.05 leaves about
    // 95% of the speed after one second, however it is divided. What this method returns is not
    // damped until the next call.
    rigid.setLinearVelocity(rigid.getLinearVelocity() * std::exp(-linearDamping * dt));
    rigid.setAngularVelocity(rigid.getAngularVelocity() * std::exp(-angularDamping * dt));
    // Taking the sum clears it, so that a force acts in one step only.
    const Motion pull = std::exchange(acceleration, {});
    return {(pull.linear + (usesGravity ? ToVector(Physics::Gravity) : Zero)) * dt,
            pull.angular * dt};
}

void Body::CapSpin() {
    const Real spin = rigid.getAngularVelocity().length();
    if (spin <= maxAngularVelocity) return;
    rigid.setAngularVelocity(rigid.getAngularVelocity() * (maxAngularVelocity / spin));
}

void Body::AimAtTarget(Real dt) {
    Motion motion;
    if (target) {
        const Transform& from = rigid.getWorldTransform();
        btQuaternion turn = target->getRotation() * from.getRotation().inverse();
        // A quaternion and its negative are the same rotation. A positive w picks the shorter way
        // round, so a turn of 350° becomes 10° backwards.
        if (turn.w() < 0) turn = -turn;
        const Vector axis(turn.x(), turn.y(), turn.z());
        const Real sine = axis.length();
        // The target is a pose of the object's origin, so the centre of mass is carried into it
        // before the two are compared.
        motion.linear = ((*target)(centerOfMass)-from.getOrigin()) / dt;
        // `sine` and w are the sine and cosine of half the angle. A quarter turn in 0.02 s has
        // both at 0.707, giving 1.571 / 0.02, about 78.5 rad/s. Almost no turn has no usable axis
        // and leaves the spin at zero.
        if (sine > 1e-9) motion.angular = axis * (2 * std::atan2(sine, turn.w()) / sine / dt);
    }
    rigid.setLinearVelocity(motion.linear);
    rigid.setAngularVelocity(motion.angular);
}

void Body::Integrate(Real dt) {
    if (kinematic) {
        // Placing it outright avoids integration drift. The target is used up, so unless a new one
        // is set the next AimAtTarget brings the body to rest.
        if (target) Place(*std::exchange(target, std::nullopt));
        return;
    }
    Transform next;
    btTransformUtil::integrateTransform(rigid.getWorldTransform(), rigid.getLinearVelocity(),
                                        rigid.getAngularVelocity(), dt * stepShare, next);
    rigid.setWorldTransform(next);
    rigid.updateInertiaTensor();
}

bool Body::IsStill() const {
    constexpr Real SlowestSpeed = 0.08;  // m/s
    constexpr Real SlowestSpin = 0.1;    // rad/s
    const Motion motion = Velocities();
    // A kinematic body must have exactly zero velocity, since even a very slow move is intended.
    if (kinematic) return motion.linear.isZero() && motion.angular.isZero();
    return motion.linear.length() < SlowestSpeed && motion.angular.length() < SlowestSpin;
}

bool Body::IsJoinedTo(const Body& other) const {
    return std::ranges::any_of(links,
                               [&](const Link* link) { return link->Other(*this) == &other; });
}

}  // namespace engine::physics
