/*
 * Sets up, reads and pushes one body, whose state lives in a Body that may or may not be in a
 * Simulation. What depends on the object's pose or its colliders goes through Current(), which
 * first brings that state up to date, while plain settings are read straight from the Body.
 * Vectors, poses and rates are checked for being finite before they are stored. Forces and torques
 * are reduced to accelerations or velocity changes, and end in Push.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/internal/simulation.h"
#include "engine/scene/per_run.h"

namespace engine {

using namespace physics;

namespace {

void Wake(Body& body) {
    if (body.simulation) body.simulation->Wake(body);
}

void RefreshShapes(Body& body) {
    if (body.simulation) body.simulation->NoteShapesChanged(body);
}

// A refused value leaves the field as it was, and a negative one becomes 0.
void SetRate(const Body& body, float& field, float value, std::string_view what) {
    if (AcceptFinite(IsFinite(value), body.component, what)) field = std::max(value, 0.0f);
}

bool IgnoresMass(ForceMode mode) {
    return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
}

/// Adds a push that is already divided by the mass and the inertia.
void Push(Body& body, const Motion& push, ForceMode mode) {
    // Returning before Wake means that a zero push, repeated every frame, does not keep a resting
    // body awake.
    if (body.kinematic || (push.linear.isZero() && push.angular.isZero())) return;
    // These two modes act over a step, so their pushes add up in `acceleration` until then. The
    // other two change the velocities at once.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body.acceleration.linear += push.linear;
        body.acceleration.angular += push.angular;
    } else {
        const Motion motion = body.Velocities();
        body.SetVelocities({motion.linear + push.linear, motion.angular + push.angular});
    }
    Wake(body);
}

}  // namespace

RigidBody::RigidBody(float mass) : body(std::make_unique<Body>(*this, mass)) {}

RigidBody::~RigidBody() = default;

float RigidBody::Mass() const {
    return body->mass;
}

void RigidBody::SetMass(float kilograms) {
    if (!AcceptFinite(IsFinite(kilograms), *this, "mass")) return;
    // AddForce divides by the mass, so 0 or less is raised to 0.0001 kg. The new mass has to be
    // stored before UpdateMass runs.
    body->mass = std::max(kilograms, 1e-4f);
    Current().UpdateMass();
}

Vec3 RigidBody::CenterOfMass() const {
    return ToVec3(Current().centerOfMass);
}

void RigidBody::SetCenterOfMass(Vec3 local) {
    if (!AcceptFinite(IsFinite(local), *this, "centre of mass")) return;
    body->centerOfMassSet = true;
    body->MoveCenterOfMass(ToVector(local));
}

Vec3 RigidBody::WorldCenterOfMass() const {
    return ToVec3(Current().rigid.getCenterOfMassPosition());
}

float RigidBody::LinearDamping() const {
    return body->linearDamping;
}

void RigidBody::SetLinearDamping(float rate) {
    SetRate(*body, body->linearDamping, rate, "damping");
}

float RigidBody::AngularDamping() const {
    return body->angularDamping;
}

void RigidBody::SetAngularDamping(float rate) {
    SetRate(*body, body->angularDamping, rate, "damping");
}

float RigidBody::MaxAngularVelocity() const {
    return body->maxAngularVelocity;
}

void RigidBody::SetMaxAngularVelocity(float limit) {
    SetRate(*body, body->maxAngularVelocity, limit, "spin limit");
}

bool RigidBody::UsesGravity() const {
    return body->usesGravity;
}

void RigidBody::SetUseGravity(bool value) {
    // The exchange returns the old value, so only a real change wakes the body. Without the wake,
    // a sleeping body would stay hanging when gravity is turned on.
    if (std::exchange(body->usesGravity, value) != value) Wake(*body);
}

BodyConstraints RigidBody::Constraints() const {
    return body->constraints;
}

void RigidBody::SetConstraints(BodyConstraints value) {
    if (std::exchange(body->constraints, value) == value) return;
    Current().UpdateMass();
    // Passes the present velocities through SetVelocities once more, now under the new
    // constraints.
    body->SetVelocities(body->Velocities());
    Wake(*body);
}

bool RigidBody::IsKinematic() const {
    return body->kinematic;
}

void RigidBody::SetKinematic(bool value) {
    if (std::exchange(body->kinematic, value) == value) return;
    Current().UpdateMass();
    // Nothing gathered in one mode may act in the other: a force still waiting in `acceleration`,
    // or a target left by MovePosition, would otherwise outlive the switch.
    body->SetVelocities({});
    body->acceleration = {};
    body->target.reset();
    Wake(*body);
}

bool RigidBody::IsInterpolated() const {
    return body->interpolated;
}

void RigidBody::SetInterpolated(bool value) {
    body->interpolated = value;
}

bool RigidBody::IsContinuous() const {
    return body->continuous;
}

void RigidBody::SetContinuous(bool value) {
    body->continuous = value;
}

bool RigidBody::DetectsCollisions() const {
    return body->detectsCollisions;
}

void RigidBody::SetDetectCollisions(bool value) {
    if (std::exchange(body->detectsCollisions, value) != value) RefreshShapes(*body);
}

LayerMask RigidBody::ExcludedLayers() const {
    return body->excluded;
}

void RigidBody::SetExcludedLayers(LayerMask layers) {
    if (std::exchange(body->excluded, layers) != layers) RefreshShapes(*body);
}

Vec3 RigidBody::Position() const {
    return ToVec3(Current().Placement().getOrigin());
}

Quat RigidBody::Rotation() const {
    return ToPose(Current().Placement()).rotation;
}

void RigidBody::SetPosition(Vec3 position) {
    Teleport({position, Rotation()});
}

void RigidBody::SetRotation(Quat rotation) {
    Teleport({Position(), rotation});
}

void RigidBody::Teleport(const Pose& pose) {
    if (!AcceptFinite(IsFinitePose(pose), *this, "pose")) return;
    // Outside a simulation the object's pose is the one to write, as Current() copies it into the
    // body at each call. Inside, Current() takes in earlier changes first, so that they come
    // before this pose and not after it.
    if (!body->simulation) return Owner().SetWorldPose(pose);
    body->simulation->Teleport(Current(), pose);
}

void RigidBody::MovePosition(Vec3 position) {
    if (!body->kinematic || !body->simulation) return SetPosition(position);
    if (!AcceptFinite(IsFinite(position), *this, "pose")) return;
    // Only the target's origin is written, so MovePosition and MoveRotation can be combined for
    // one step.
    Current().Target().setOrigin(ToVector(position));
    Wake(*body);
}

void RigidBody::MoveRotation(Quat rotation) {
    if (!body->kinematic || !body->simulation) return SetRotation(rotation);
    if (!AcceptFinite(IsFinite(rotation), *this, "pose")) return;
    Current().Target().setRotation(ToQuaternion(rotation));
    Wake(*body);
}

Vec3 RigidBody::Velocity() const {
    return ToVec3(body->rigid.getLinearVelocity());
}

void RigidBody::SetVelocity(Vec3 velocity) {
    if (!AcceptFinite(IsFinite(velocity), *this, "velocity") || body->kinematic) return;
    body->SetVelocities({ToVector(velocity), body->rigid.getAngularVelocity()});
    // Stopping a body is no reason to wake one that already rests.
    if (velocity != Vec3(0.0f)) Wake(*body);
}

Vec3 RigidBody::AngularVelocity() const {
    return ToVec3(body->rigid.getAngularVelocity());
}

void RigidBody::SetAngularVelocity(Vec3 velocity) {
    if (!AcceptFinite(IsFinite(velocity), *this, "velocity") || body->kinematic) return;
    body->SetVelocities({body->rigid.getLinearVelocity(), ToVector(velocity)});
    if (velocity != Vec3(0.0f)) Wake(*body);
}

Vec3 RigidBody::PointVelocity(Vec3 worldPoint) const {
    return ToVec3(Current().VelocityAt(ToVector(worldPoint)));
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    if (!AcceptFinite(IsFinite(force), *this, "force")) return;
    // In Force mode 10 N on 2 kg becomes 5 m/s², and in Impulse mode 10 N·s becomes 5 m/s. The
    // modes that ignore the mass pass through undivided.
    Push(*body, {ToVector(force) / (IgnoresMass(mode) ? 1 : body->mass), Zero}, mode);
}

void RigidBody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (!AcceptFinite(IsFinite(force) && IsFinite(worldPoint), *this, "force")) return;
    const btRigidBody& rigid = Current().rigid;
    // The torque needs a true force, so for modes that ignore the mass the value is multiplied by
    // it here and divided again below. An acceleration of 3 on 2 kg makes 6 here and 3 in the
    // push.
    const Vector full = ToVector(force) * (IgnoresMass(mode) ? body->mass : 1);
    const Vector torque = (ToVector(worldPoint) - rigid.getCenterOfMassPosition()).cross(full);
    Push(*body, {full / body->mass, rigid.getInvInertiaTensorWorld() * torque}, mode);
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!AcceptFinite(IsFinite(torque), *this, "torque")) return;
    const btMatrix3x3& yield = Current().rigid.getInvInertiaTensorWorld();
    // When the mass is ignored, the value already is an angular acceleration or a change of spin.
    // Otherwise the inverse inertia, in world axes, turns the torque into one.
    Push(*body, {Zero, IgnoresMass(mode) ? ToVector(torque) : yield * ToVector(torque)}, mode);
}

void RigidBody::AddRelativeForce(Vec3 force, ForceMode mode) {
    AddForce(Rotation() * force, mode);
}

void RigidBody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
    AddTorque(Rotation() * torque, mode);
}

bool RigidBody::IsSleeping() const {
    // Index 0 counts as awake, so the test is for a negative one.
    return Current().awakeIndex < 0;
}

void RigidBody::Sleep() {
    if (!body->simulation) return;
    // Wheels are not watched for new torques, so their body has to stay awake.
    Current().wheels.empty() ? body->simulation->PutToSleep(*body) : body->SetVelocities({});
}

void RigidBody::WakeUp() {
    Wake(*body);
}

void RigidBody::OnEnable() {
    WatchObject();
    PerRun<Simulation>().Add(*body);
}

void RigidBody::OnDisable() {
    // Goes through the body's own pointer and not PerRun, so it does nothing when the body is in
    // no simulation.
    if (body->simulation) body->simulation->Remove(*body);
}

void RigidBody::OnObjectChanged(ObjectChange change) {
    // The move is only noted here, and Current() has the simulation catch up before the state is
    // used.
    if (body->simulation && change == ObjectChange::Pose) body->simulation->NoteObjectMoved(*body);
}

// Outside a simulation OnObjectChanged passes no moves on, so the object's pose is copied afresh
// at each call. Call this again after changing the object, rather than holding on to what an
// earlier call gave.
Body& RigidBody::Current() const {
    if (body->simulation) {
        body->simulation->CatchUp();
    } else {
        body->Place(ToTransform(Owner().WorldPose()));
    }
    return *body;
}

}  // namespace engine
