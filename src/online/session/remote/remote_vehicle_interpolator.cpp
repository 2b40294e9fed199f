/*
 * Turns a remote player's buffered motion samples into a target pose and moves the car towards it.
 * Outside full physics, and in direct snapshot mode, PresentationTick evaluates the timeline and
 * places the car on the pose; with hybrid physics at the full tier PhysicsTickCore evaluates it
 * and steers the body, and the frame only shows the result. Both paths share targetPose, the
 * follower velocities, the recovery flags and the collision gate. Initialize must run before the
 * other calls, since it sets the config and creates the timeline. A reset, stale mark, teleport or
 * rebase makes the next evaluated pose a snap instead of a follow.
 */
#include "online/session/remote/remote_vehicle_interpolator.h"

#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "online/session/remote/remote_collider_controller.h"
#include "online/session/remote/remote_vehicle_presentation.h"
#include "vehicle_sim/car/car_controller.h"

namespace QRX::Multiplayer {

using namespace engine;
using enum RemoteRecoveryReason;
using Tarmavion::Traxvel_CarControllerV3;

namespace {

/// The rotation turned by `angular` (rad/s, world axes) over `dt` seconds.
Quat Integrate(Quat rotation, Vec3 angular, float dt) {
    const float radians = Length(angular) * dt;
    // A turn this small leaves the axis too short to normalise reliably, so the rotation is kept
    // as it is.
    if (radians < 0.0001f) return rotation;
    // The step multiplies from the left because the axis is given in world space.
    return Normalized(AngleAxis(radians * RadToDeg, angular) * rotation);
}

float AngleBetween(Quat a, Quat b) {
    const float dot = std::min(std::abs(Dot(Normalized(a), Normalized(b))), 1.0f);
    return dot > 0.999999f ? 0.0f : 2.0f * std::acos(dot) * RadToDeg;
}

// The tolerance is a millionth of the old value, so from 0.5 a change must exceed 0.0000005. The
// tiny floor takes over near zero, where a relative tolerance would shrink to nothing.
bool ChangedBeyondTolerance(float from, float to) {
    const float tolerance =
        std::max(std::abs(from) * 0.000001f, 8.0f * std::numeric_limits<float>::min());
    return std::abs(to - from) > tolerance;
}

}  // namespace

void QrxRemoteVehicleInterpolator::Initialize(Traxvel_CarControllerV3* car, RigidBody* rigidBody,
                                              QrxRemoteColliderController* gateController,
                                              QrxRemoteVehiclePresentation* vehiclePresentation,
                                              ConfigPtr settings) {
    vehicle = car;
    // Without a car the interpolator moves its own object, so target still points at something.
    target = car ? &car->Owner() : &Owner();
    body = rigidBody;
    collisionGate = gateController;
    presentation = vehiclePresentation;
    config = settings ? std::move(settings) : QrxMultiplayerConfig::LoadOrCreateDefault();

    // Copied before the timeline is built, because Playback reads it to choose the delay.
    syncMode = config->VehicleSyncMode;
    // Both tunings start at the minimum authority and keep it until SetObserverDistanceSquared
    // supplies a distance.
    correctionTuning =
        RemoteCorrectionTuning::FromAuthority(config->RemotePositionSyncAuthorityMin);
    rotationCorrectionTuning =
        RemoteCorrectionTuning::FromAuthority(config->RemoteRotationSyncAuthorityMin);
    timeline.emplace(config->TimelineCapacity, Playback());
    playbackTuningRevision = config->PlaybackTuningRevision;

    hasTargetPose = teleportHandled = false;
    EndRecovery();
    observerDistanceSquared = Infinity;
    followerLinearVelocity = followerAngularVelocity = Vec3(0.0f);
    lastCollisionState = collisionGate ? collisionGate->State() : VehicleCollisionState::Ghost;
    evaluationOwner = TimelineEvaluationOwner::None;
    simulationTier = RemoteSimulationTier::PacketOnly;
    currentRecoveryReason = lastRecoveryReason = None;
    recoveryTotalErrorMeters = recoveryLateralErrorMeters = 0.0f;
    recoveryVerticalErrorMeters = recoveryHeadingErrorDegrees = 0.0f;
    // The gate starts disabled to match the PacketOnly tier set above; SetSimulationTier compares
    // the two.
    if (collisionGate) collisionGate->SetSimulationEnabled(false);
}

PlaybackSettings QrxRemoteVehicleInterpolator::Playback() const {
    const bool direct = syncMode == RemoteVehicleSyncMode::DirectSnapshot;
    const int delay = direct ? config->DirectSnapshotDelayMs : config->HybridPhysicsDelayMs;
    // The initial and minimum delay are the same value, so the configured delay is also the floor,
    // and adaptation has room only between it and the maximum.
    return {.initialDelayMs = delay,
            .minimumDelayMs = delay,
            .maximumDelayMs = config->MaximumInterpolationDelayMs,
            .maximumExtrapolationMs = config->MaximumExtrapolationMs,
            .playbackDeadZoneMs = config->PlaybackDeadZoneMs,
            .maximumPlaybackSpeedAdjustment = config->MaximumPlaybackSpeedAdjustment,
            .playbackHardRebaseMs = config->PlaybackHardRebaseMs,
            .playbackJitterMultiplier = config->PlaybackJitterMultiplier};
}

void QrxRemoteVehicleInterpolator::PushMotion(std::span<const VehicleMotionSample> samples,
                                              std::uint32_t arrivalTimeMs, bool reset) {
    if (!timeline) return;
    timeline->PushBatch(samples, arrivalTimeMs, reset);
    // Ordinary batches end here; only a reset disturbs the pose and recovery state.
    if (!reset) return;
    const bool teleport =
        std::ranges::any_of(samples, [](const VehicleMotionSample& s) { return s.IsTeleport; });
    evaluationOwner = TimelineEvaluationOwner::None;
    recoveryCandidateReason = None;
    recoveryCandidateDurationSeconds = 0.0f;
    // EvaluateTarget hands this reason on with the next pose. If the batch held a teleport but the
    // first evaluated pose is not flagged as one, the snap is still recorded as Teleport, unless
    // the timeline also rebased.
    currentRecoveryReason = lastRecoveryReason = teleport ? Teleport : TimelineReset;
    // Dropping the target makes the next evaluation a discontinuity, so the car jumps to the new
    // timeline and does not glide there from the old one.
    hasTargetPose = teleportHandled = false;
    smoothRecoveryActive = recoveryGateReleased = false;
    ForceGateGhost();
}

// Samples the timeline at the given time and stores the result in targetPose. With no pose
// available it returns nothing and leaves the previous target untouched. The caller must act on a
// discontinuity and then set teleportHandled, or the same teleport is reported again.
std::optional<QrxRemoteVehicleInterpolator::Evaluation>
QrxRemoteVehicleInterpolator::EvaluateTarget(TimelineEvaluationOwner owner,
                                             std::uint32_t localTimeMs) {
    if (!timeline) return std::nullopt;
    // A changed revision is applied to the running timeline, so playback tuning can change without
    // losing buffered samples through a new Initialize.
    if (config->PlaybackTuningRevision != playbackTuningRevision) {
        timeline->ConfigurePlayback(Playback());
        playbackTuningRevision = config->PlaybackTuningRevision;
    }
    InterpolatedVehiclePose pose;
    if (!timeline->TryEvaluate(localTimeMs, pose)) return std::nullopt;

    Evaluation result;
    // Several evaluations can return the same teleport. The flag lets the first one snap, and it
    // is cleared below only once a pose without the teleport mark arrives.
    result.newTeleport = pose.IsTeleport && !teleportHandled;
    const bool hadTarget = hasTargetPose;
    targetPose = pose;
    hasTargetPose = true;
    if (!pose.IsTeleport) teleportHandled = false;
    evaluationOwner = owner;

    const bool rebased = timeline->LastEvaluationRebased();
    result.discontinuity = result.newTeleport || !hadTarget || rebased;
    // The reason has meaning only together with discontinuity. A teleport outranks a rebase, and
    // both outrank a reason left by an earlier reset, stale mark or tier change.
    result.reason = result.newTeleport              ? Teleport
                    : rebased                       ? TimelineRebase
                    : currentRecoveryReason != None ? currentRecoveryReason
                                                    : TimelineReset;
    return result;
}

void QrxRemoteVehicleInterpolator::RecordReason(RemoteRecoveryReason reason) {
    // None is ignored here, so clearing the current reason is left to the code that ends a
    // recovery; the last reason survives for diagnostics.
    if (reason == None) return;
    currentRecoveryReason = lastRecoveryReason = reason;
}

void QrxRemoteVehicleInterpolator::ForceGateGhost() {
    if (collisionGate) collisionGate->ForceGhost();
}

void QrxRemoteVehicleInterpolator::EndRecovery() {
    smoothRecoveryActive = recoveryGateReleased = false;
    recoveryCandidateReason = None;
    recoveryCandidateDurationSeconds = 0.0f;
}

// Both conditions matter: in direct snapshot mode even the full-physics tier is driven from the
// render path.
bool QrxRemoteVehicleInterpolator::PhysicsEnabledFor(RemoteSimulationTier tier) const {
    return tier == RemoteSimulationTier::FullPhysics &&
           syncMode == RemoteVehicleSyncMode::HybridPhysics;
}

void QrxRemoteVehicleInterpolator::Present(float frameSeconds, bool usePhysicsWheels) {
    if (presentation)
        presentation->Apply(targetPose, std::max(frameSeconds, 0.0f), usePhysicsWheels);
}

// Placing the car also copies the pose's velocities into the follower state, so a later switch to
// the physics tier starts its follow at the car's current motion and not from rest.
void QrxRemoteVehicleInterpolator::PlaceDirectly() {
    followerLinearVelocity = targetPose.LinearVelocity;
    followerAngularVelocity = targetPose.AngularVelocity;
    if (Object* car = target.Get()) car->SetWorldPose({targetPose.Position, targetPose.Rotation});
}

bool QrxRemoteVehicleInterpolator::PresentationTick(std::uint32_t localTimeMs, float frameSeconds) {
    bool usePhysicsWheels = false;
    if (!PhysicsEnabledFor(simulationTier)) {
        const std::optional<Evaluation> evaluation =
            EvaluateTarget(TimelineEvaluationOwner::Render, localTimeMs);
        if (!evaluation) return false;
        // On a jump the gate is forced to ghost and any running recovery is dropped, since the car
        // is about to stand exactly on the target.
        if (evaluation->discontinuity) {
            RecordReason(evaluation->reason);
            ForceGateGhost();
            EndRecovery();
            teleportHandled = targetPose.IsTeleport;
            lastCollisionState = VehicleCollisionState::Ghost;
        }
        PlaceDirectly();
    } else {
        // The physics step owns this tier: the frame only shows what it reached.
        if (!hasTargetPose) return false;
        const RigidBody* car = body.Get();
        usePhysicsWheels = car && !car->IsKinematic();
    }
    Present(frameSeconds, usePhysicsWheels);
    return true;
}

// Shows the newest buffered packet without asking the timeline for a playback time. The pose is a
// received one, so its extrapolation marks are cleared. It also sets hasTargetPose, so a following
// timed evaluation does not count as the first.
bool QrxRemoteVehicleInterpolator::ApplyLatestPacket(float frameSeconds) {
    InterpolatedVehiclePose latest;
    if (!timeline || !timeline->TryGetLatest(latest)) return false;
    latest.IsExtrapolated = false;
    latest.ExtrapolationMs = 0;
    targetPose = latest;
    hasTargetPose = true;
    if (!latest.IsTeleport) teleportHandled = false;
    evaluationOwner = TimelineEvaluationOwner::Render;
    PlaceDirectly();
    Present(frameSeconds, false);
    return true;
}

// Snaps the body to the target. The body must exist, and the callers force the gate to ghost
// first, which is why the collision state is recorded as Ghost here.
void QrxRemoteVehicleInterpolator::PlaceBodyImmediately() {
    RigidBody& car = *body;
    const bool wasInterpolated = car.IsInterpolated();
    // Interpolation is off during the jump so the car is not drawn sweeping across the gap.
    // Afterwards it is on if it was before, or if the current tier uses physics.
    car.SetInterpolated(false);
    car.Teleport({targetPose.Position, targetPose.Rotation});
    car.SetInterpolated(wasInterpolated || PhysicsEnabledFor(simulationTier));
    followerLinearVelocity = targetPose.LinearVelocity;
    followerAngularVelocity = targetPose.AngularVelocity;
    // Velocities are written only to a dynamic body; for a kinematic one the follower fields carry
    // them.
    if (!car.IsKinematic()) {
        car.SetVelocity(followerLinearVelocity);
        car.SetAngularVelocity(followerAngularVelocity);
    }
    EndRecovery();
    teleportHandled = targetPose.IsTeleport;
    lastCollisionState = VehicleCollisionState::Ghost;
}

void QrxRemoteVehicleInterpolator::MeasureErrors() {
    const RigidBody& car = *body;
    const Vec3 error = targetPose.Position - car.Position();
    // The error is rotated into the target's own frame, so x is sideways and y is up relative to
    // the target car. With an unrotated target and an error of (3, 0, 4), the total is 5 m,
    // lateral 3 m and vertical 0 m.
    const Vec3 local = Inverse(targetPose.Rotation) * error;
    recoveryTotalErrorMeters = Length(error);
    recoveryLateralErrorMeters = local.x;
    recoveryVerticalErrorMeters = local.y;
    recoveryHeadingErrorDegrees = HeadingError(car.Rotation(), targetPose.Rotation);
}

// One physics step: evaluate the target, snap if the timeline jumped or the car is too far off,
// start or continue a smooth recovery, and otherwise follow. The follow is kinematic until the
// gate is solid, and then driven by velocities if the body is dynamic.
void QrxRemoteVehicleInterpolator::PhysicsTickCore(std::uint32_t fixedLocalTimeMs,
                                                   float fixedDeltaTime) {
    if (!PhysicsEnabledFor(simulationTier) || !target) return;
    const std::optional<Evaluation> evaluation =
        EvaluateTarget(TimelineEvaluationOwner::Fixed, fixedLocalTimeMs);
    if (!evaluation) return;
    // Without a body there is nothing to steer, so the object is put straight on the pose.
    if (!body) {
        target->SetWorldPose({targetPose.Position, targetPose.Rotation});
        return;
    }
    if (evaluation->discontinuity) {
        RecordReason(evaluation->reason);
        ForceGateGhost();
        PlaceBodyImmediately();
        return;
    }
    MeasureErrors();
    // Past the emergency distance the car snaps at once, without the hold time that a smooth
    // recovery waits for.
    if (evaluation->newTeleport || recoveryTotalErrorMeters > config->EmergencyResyncDistance) {
        RecordReason(evaluation->newTeleport ? Teleport : EmergencyDistance);
        ForceGateGhost();
        PlaceBodyImmediately();
        return;
    }

    const float dt = std::max(fixedDeltaTime, 0.0f);
    const RemoteRecoveryPolicy::PoseError error{
        recoveryTotalErrorMeters, std::abs(recoveryLateralErrorMeters),
        std::abs(recoveryVerticalErrorMeters), std::abs(recoveryHeadingErrorDegrees)};
    const RemoteRecoveryPolicy::PoseError limits{
        config->HardResyncDistance, config->MaximumLateralCollisionOffset,
        config->MaximumVerticalCollisionOffset, config->MaximumCollisionHeadingError};
    // Only the total distance starts a recovery: lateral, vertical and heading errors settle in
    // the physics follow.
    RemoteRecoveryReason violation = RemoteRecoveryPolicy::SelectViolationReason(error, limits);
    if (violation != TotalDistance) violation = None;

    // One step within the limit clears the candidate, so the hold time counts only an unbroken
    // violation.
    if (smoothRecoveryActive || violation == None) {
        recoveryCandidateReason = None;
        recoveryCandidateDurationSeconds = 0.0f;
    } else {
        if (recoveryCandidateReason == None) recoveryCandidateDurationSeconds = 0.0f;
        recoveryCandidateReason = violation;
        recoveryCandidateDurationSeconds += dt;
        // The small margin absorbs rounding in the summed steps. With a hold of 0.1 s and steps of
        // 0.02 s, recovery starts on the fifth violating step.
        if (recoveryCandidateDurationSeconds + 0.0001f >= config->RecoveryViolationHoldSeconds) {
            smoothRecoveryActive = true;
            recoveryGateReleased = false;
            currentRecoveryReason = lastRecoveryReason = TotalDistance;
            recoveryCandidateReason = None;
            recoveryCandidateDurationSeconds = 0.0f;
            ForceGateGhost();
        }
    }

    bool handOver = true;
    // FollowRecovery returns false when it has moved the car itself, which completes the step.
    // True means recovery has just ended, and this step goes on as a normal follow.
    if (smoothRecoveryActive && !FollowRecovery(dt, handOver)) return;

    const VehicleCollisionState state = CollisionState();
    if (handOver && state != lastCollisionState) {
        // While ghost, the speed lived in the follower fields and the body was moved by position.
        // A dynamic body must receive it now, because PhysicsFollow starts from the body's own
        // velocity.
        if (state == VehicleCollisionState::Solid && !body->IsKinematic()) {
            body->SetVelocity(followerLinearVelocity);
            body->SetAngularVelocity(followerAngularVelocity);
        }
        if (state == VehicleCollisionState::Solid) currentRecoveryReason = None;
        lastCollisionState = state;
    }
    if (state != VehicleCollisionState::Solid) {
        KinematicFollow(dt, 1.0f, 1.0f);
        return;
    }
    // For a short grace time after a contact the pull towards the target uses the contact
    // multipliers, so the correction is weighted differently while the car is touching something.
    const bool touched = Time::Unscaled() - lastContactTime <= config->ContactGraceSeconds;
    const float positionWeight = touched ? correctionTuning.ContactMultiplier : 1.0f;
    const float rotationWeight = touched ? rotationCorrectionTuning.ContactMultiplier : 1.0f;
    if (body->IsKinematic()) {
        KinematicFollow(dt, positionWeight, rotationWeight);
    } else {
        PhysicsFollow(dt, positionWeight, rotationWeight);
    }
}

// Steers the car back while ghost. Recovery ends only when the error is within the exit limits and
// the gate has then turned solid. Without a gate the state reads Ghost, so the car stays in this
// kinematic follow.
bool QrxRemoteVehicleInterpolator::FollowRecovery(float dt, bool& continueAtHandOver) {
    const float angle = AngleBetween(body->Rotation(), targetPose.Rotation);
    const float exitDistance = config->RecoveryExitDistance;
    const float exitAngle = config->RecoveryExitAngle;
    // The doubled limits give hysteresis. With an exit distance of 0.5 m the gate is released at
    // 0.5 m or less and taken back only beyond 1 m, so an error of 0.8 m changes nothing.
    if (recoveryGateReleased &&
        (recoveryTotalErrorMeters > 2.0f * exitDistance || angle > 2.0f * exitAngle)) {
        recoveryGateReleased = false;
        currentRecoveryReason = lastRecoveryReason = RecoveryRegression;
        ForceGateGhost();
    }
    if (!recoveryGateReleased) {
        // Repeated each step until release, so the gate cannot turn solid while the car is still
        // far off.
        ForceGateGhost();
        recoveryGateReleased = recoveryTotalErrorMeters <= exitDistance && angle <= exitAngle;
    }
    if (recoveryGateReleased && CollisionState() == VehicleCollisionState::Solid) {
        smoothRecoveryActive = recoveryGateReleased = false;
        currentRecoveryReason = None;
        continueAtHandOver = lastCollisionState != VehicleCollisionState::Solid;
        return true;
    }
    KinematicFollow(dt, 1.0f, 1.0f);
    lastCollisionState = CollisionState();
    return false;
}

void QrxRemoteVehicleInterpolator::KinematicFollow(float dt, float positionWeight,
                                                   float rotationWeight) {
    if (dt <= 0.0f) return;
    RigidBody* car = body.Get();
    const Vec3 position = car ? car->Position() : target->Position();
    const Quat rotation = car ? car->Rotation() : target->Rotation();
    // The old velocities go in by value, so the call can overwrite the same fields with the new
    // ones.
    ComputeFollowerVelocities(position, rotation, followerLinearVelocity, followerAngularVelocity,
                              dt, positionWeight, rotationWeight);
    const Vec3 nextPosition = position + followerLinearVelocity * dt;
    const Quat nextRotation = Integrate(rotation, followerAngularVelocity, dt);
    if (car) {
        car->MovePosition(nextPosition);
        car->MoveRotation(nextRotation);
    } else {
        target->SetWorldPose({nextPosition, nextRotation});
    }
}

void QrxRemoteVehicleInterpolator::PhysicsFollow(float dt, float positionWeight,
                                                 float rotationWeight) {
    RigidBody& car = *body;
    if (car.IsKinematic()) {
        KinematicFollow(dt, positionWeight, rotationWeight);
        return;
    }
    if (dt <= 0.0f) return;
    // The start velocity is read from the body, not from the follower fields, so what collisions
    // did to it enters the correction. Only velocities are set; the physics step does the moving.
    ComputeFollowerVelocities(car.Position(), car.Rotation(), car.Velocity(), car.AngularVelocity(),
                              dt, positionWeight, rotationWeight);
    car.SetVelocity(followerLinearVelocity);
    car.SetAngularVelocity(followerAngularVelocity);
}

void QrxRemoteVehicleInterpolator::ComputeFollowerVelocities(Vec3 position, Quat rotation,
                                                             Vec3 linear, Vec3 angular, float dt,
                                                             float positionWeight,
                                                             float rotationWeight) {
    const float firmness = config->RemoteSyncFirmness;
    // Derived values are cached until the firmness changes. Written as a negated equality, the
    // test also counts NaN as a change.
    if (!(firmness == followerFirmness)) {
        followerFirmness = firmness;
        followerResponseSeconds = RemoteBodySmoothing::ResponseSeconds(firmness);
        // Scales the acceleration limits from 0.75 at firmness 0 to 2.0 at firmness 1; 0.5 gives
        // 1.375.
        followerAccelerationScale = 0.75f + 1.25f * Clamp01(firmness);
    }
    followerLinearVelocity = RemoteBodySmoothing::FollowVelocity(
        linear, targetPose.LinearVelocity, targetPose.Position - position, followerResponseSeconds,
        Clamp01(positionWeight) * correctionTuning.BasePoseGain / 6.0f,
        correctionTuning.MaximumLinearAcceleration * followerAccelerationScale, dt);
    // With one second passed in, ShortestRotation yields the remaining turn as a vector in
    // radians, the angular counterpart of the position difference used above.
    followerAngularVelocity = RemoteBodySmoothing::FollowVelocity(
        angular, targetPose.AngularVelocity, ShortestRotation(rotation, targetPose.Rotation, 1.0f),
        followerResponseSeconds,
        Clamp01(rotationWeight) * rotationCorrectionTuning.BasePoseGain / 6.0f,
        rotationCorrectionTuning.MaximumAngularAcceleration * followerAccelerationScale, dt);
}

// Angular velocity in rad/s, about world axes, that turns current into target in the given
// seconds, which must not be zero. A turn of 90 degrees over one second gives a vector of length
// 1.571.
Vec3 QrxRemoteVehicleInterpolator::ShortestRotation(Quat current, Quat target, float seconds) {
    Quat delta = target * Inverse(current);
    // Both signs describe the same rotation; a non-negative w selects the shorter way round.
    if (delta.w < 0.0f) delta = -delta;
    float degrees = 0.0f;
    Vec3 axis(0.0f);
    ToAngleAxis(delta, degrees, axis);
    if (degrees > 180.0f) degrees -= 360.0f;
    // Identical rotations have no usable axis, so a broken or vanishing one means no turn.
    if (!std::isfinite(degrees) || !IsFinite(axis) || Dot(axis, axis) < 1e-8f) return Vec3(0.0f);
    const float length = Length(axis);
    const Vec3 unit = length <= 1e-5f ? Vec3(0.0f) : axis / length;
    return unit * (degrees * DegToRad / seconds);
}

// Unsigned heading difference in degrees. Both forward directions are projected onto the plane
// across the target's up axis, so a pure pitch difference does not count as heading.
float QrxRemoteVehicleInterpolator::HeadingError(Quat current, Quat target) {
    const Vec3 up = target * Axis::Up;
    const auto flatten = [&](Vec3 forward) {
        return Dot(up, up) > 0.0f ? forward - up * (Dot(forward, up) / Dot(up, up)) : forward;
    };
    const Vec3 a = flatten(current * Axis::Forward);
    const Vec3 b = flatten(target * Axis::Forward);
    // A forward direction almost parallel to the up axis leaves no usable heading, so the full
    // angle between the rotations is returned instead.
    if (Dot(a, a) >= 0.0001f && Dot(b, b) >= 0.0001f) {
        const float lengths = Length(a) * Length(b);
        if (lengths < 1e-15f) return 0.0f;
        return std::acos(Clamp(Dot(a, b) / lengths, -1.0f, 1.0f)) * RadToDeg;
    }
    return AngleBetween(current, target);
}

void QrxRemoteVehicleInterpolator::SetSimulationTier(RemoteSimulationTier tier) {
    const bool physics = PhysicsEnabledFor(tier);
    QrxRemoteColliderController* gate = collisionGate.Get();
    // The same tier is still processed when the gate disagrees with it, which brings the two back
    // in step.
    if (tier == simulationTier && (!gate || gate->SimulationEnabled() == physics)) return;
    RigidBody* car = body.Get();
    if (!physics) {
        // The body's real velocity is saved before the gate is switched, so the follower state
        // keeps the motion of the physics phase.
        if (car && !car->IsKinematic()) {
            followerLinearVelocity = car->Velocity();
            followerAngularVelocity = car->AngularVelocity();
        }
        EndRecovery();
    }
    if (gate) gate->SetSimulationEnabled(physics);
    if (physics) {
        RecordReason(TierEntered);
        // Entering physics starts as ghost, so the car begins with a kinematic follow until the
        // gate reports solid.
        ForceGateGhost();
    } else if (PhysicsEnabledFor(simulationTier)) {
        RecordReason(TierExited);
    }
    // Assigned only now because the exit check above needs the old tier.
    simulationTier = tier;
    evaluationOwner = TimelineEvaluationOwner::None;
    lastCollisionState = VehicleCollisionState::Ghost;
}

void QrxRemoteVehicleInterpolator::SetObserverDistanceSquared(float distanceSquared) {
    // NaN and infinities count as infinitely far, and negative values are raised to zero below, so
    // the authority calculation gets a usable distance.
    if (!std::isfinite(distanceSquared)) distanceSquared = Infinity;
    observerDistanceSquared = std::max(distanceSquared, 0.0f);
    const auto authority = [&](float minimum, float maximum) {
        return RemoteLodPolicy::CalculateDistanceScaledAuthority(
            observerDistanceSquared, config->RemoteAuthorityMinDistance,
            config->RemoteAuthorityMaxDistance, minimum, maximum);
    };
    const float position =
        authority(config->RemotePositionSyncAuthorityMin, config->RemotePositionSyncAuthorityMax);
    const float rotation =
        authority(config->RemoteRotationSyncAuthorityMin, config->RemoteRotationSyncAuthorityMax);
    // This can be called often, so the tuning is rebuilt only when the authority really moved.
    if (ChangedBeyondTolerance(correctionTuning.Authority, position)) {
        correctionTuning = RemoteCorrectionTuning::FromAuthority(position);
    }
    if (ChangedBeyondTolerance(rotationCorrectionTuning.Authority, rotation)) {
        rotationCorrectionTuning = RemoteCorrectionTuning::FromAuthority(rotation);
    }
}

void QrxRemoteVehicleInterpolator::MarkStale() {
    if (timeline) timeline->ResetForDiscontinuity();
    evaluationOwner = TimelineEvaluationOwner::None;
    hasTargetPose = teleportHandled = false;
    EndRecovery();
    ForceGateGhost();
    // A dynamic body would coast on without new samples. Zeroing it before the tier change also
    // makes SetSimulationTier save zero as the follower velocity.
    if (RigidBody* car = body.Get(); car && !car->IsKinematic()) {
        car->SetVelocity({});
        car->SetAngularVelocity({});
    }
    SetSimulationTier(RemoteSimulationTier::PacketOnly);
    // Set last because the tier change may have recorded TierExited.
    currentRecoveryReason = lastRecoveryReason = Stale;
}

// Enter and stay both refresh the time, so the grace period runs from the latest contact.
// PhysicsTickCore compares it on the same unscaled clock.
void QrxRemoteVehicleInterpolator::OnCollisionEnter(const Collision&) {
    lastContactTime = Time::Unscaled();
}

void QrxRemoteVehicleInterpolator::OnCollisionStay(const Collision&) {
    lastContactTime = Time::Unscaled();
}

// Measured at the moment of the call, unlike recoveryTotalErrorMeters, which holds the value of
// the last measured physics step.
float QrxRemoteVehicleInterpolator::CorrectionErrorMeters() const {
    const RigidBody* car = body.Get();
    return car && hasTargetPose ? Distance(car->Position(), targetPose.Position) : 0.0f;
}

// A missing gate reads as Ghost, so such a car never reaches the velocity-driven follow.
VehicleCollisionState QrxRemoteVehicleInterpolator::CollisionState() const {
    return collisionGate ? collisionGate->State() : VehicleCollisionState::Ghost;
}

bool QrxRemoteVehicleInterpolator::BodyIsKinematic() const {
    return body ? body->IsKinematic() : true;
}

bool QrxRemoteVehicleInterpolator::BodyInterpolation() const {
    return body && body->IsInterpolated();
}

// A disabled gate does not count as blocked, even if something overlaps the car.
bool QrxRemoteVehicleInterpolator::CollisionClearanceBlocked() const {
    const QrxRemoteColliderController* gate = collisionGate.Get();
    return gate && gate->SimulationEnabled() && !gate->IsClear();
}

float QrxRemoteVehicleInterpolator::CollisionClearanceProgress01() const {
    return collisionGate ? collisionGate->ClearanceProgress01() : 0.0f;
}

QrxRemoteColliderController* QrxRemoteVehicleInterpolator::CollisionClearanceBlocker() const {
    return collisionGate ? collisionGate->ClearanceBlocker() : nullptr;
}

}  // namespace QRX::Multiplayer
