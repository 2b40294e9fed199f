/*
 * Declares the component that turns one remote player's motion samples into the movement of a car.
 * Samples come in through PushMotion, and two separate ticks, one per rendered frame and one with
 * a fixed time step, are each handed their own local time in milliseconds. The playback timeline,
 * the target pose and the recovery values are members shared by these paths. The timeline is
 * optional, so the diagnostic accessors answer with neutral values while there is none.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "online/relay/multiplayer_config.h"
#include "wire/motion/snapshot_timeline.h"
#include "wire/remote/collision_gate.h"
#include "wire/remote/remote_policies.h"
#include "wire/remote/remote_states.h"

namespace engine {
class RigidBody;
}

namespace Tarmavion {
class Traxvel_CarControllerV3;
}

namespace QRX::Multiplayer {

class QrxRemoteColliderController;
class QrxRemoteVehiclePresentation;

/// Moves a remote player's car to where its owner's samples say it is: placed on the played-back
/// pose far away, and near by steered there with velocities so that it can collide and react,
/// falling back to a kinematic follow while it recovers from a large error.
class QrxRemoteVehicleInterpolator final : public engine::Component {
public:
    using ConfigPtr = std::shared_ptr<const QrxMultiplayerConfig>;

    // The settings are shared and const: holding the pointer keeps them alive, but they cannot be
    // changed through it. The other four arguments are plain pointers whose counterparts below are
    // Refs, which can read as null once their object is gone.
    void Initialize(Tarmavion::Traxvel_CarControllerV3* car, engine::RigidBody* rigidBody,
                    QrxRemoteColliderController* gateController,
                    QrxRemoteVehiclePresentation* vehiclePresentation, ConfigPtr settings);
    // The span is a view of the caller's memory, so the samples have to stay alive for the length
    // of the call, and whatever is needed later must be copied out of it.
    void PushMotion(std::span<const VehicleMotionSample> samples, std::uint32_t arrivalTimeMs,
                    bool reset);
    /// Once a rendered frame; whether a pose was shown.
    bool PresentationTick(std::uint32_t localTimeMs, float frameSeconds);
    // Adds nothing of its own, so a call to either function runs the same fixed step. Calling both
    // for one step would run that step twice.
    void PhysicsTick(std::uint32_t fixedLocalTimeMs, float fixedDeltaTime) {
        PhysicsTickCore(fixedLocalTimeMs, fixedDeltaTime);
    }
    void PhysicsTickCore(std::uint32_t fixedLocalTimeMs, float fixedDeltaTime);
    /// Places the car on the newest sample, for the tier that only follows packets.
    bool ApplyLatestPacket(float frameSeconds);
    void MarkStale();
    void SetSimulationTier(RemoteSimulationTier tier);
    void SetObserverDistanceSquared(float distanceSquared);

    // Diagnostics
    float CurrentBufferDelayMs() const { return timeline ? timeline->CurrentDelayMs() : 0.0f; }
    float TargetBufferDelayMs() const { return timeline ? timeline->TargetDelayMs() : 0.0f; }
    // Without a timeline the answer is 1, normal speed, where the other timeline readings fall
    // back to 0.
    float PlaybackSpeed() const { return timeline ? timeline->PlaybackSpeed() : 1.0f; }
    int PlaybackRebaseCount() const { return timeline ? timeline->PlaybackRebaseCount() : 0; }
    float CurrentJitterMs() const { return timeline ? timeline->JitterMs() : 0.0f; }
    int BufferedSnapshotCount() const { return timeline ? timeline->Count() : 0; }
    int BufferedAheadMs() const { return timeline ? timeline->BufferedAheadMs() : 0; }
    int BufferedAheadSampleCount() const {
        return timeline ? timeline->BufferedAheadSampleCount() : 0;
    }
    float TimelineEvaluationProgress01() const {
        return timeline ? timeline->EvaluationProgress01() : 0.0f;
    }
    TimelineEvaluationOwner EvaluationOwner() const { return evaluationOwner; }
    bool HasTargetPose() const { return hasTargetPose; }
    // Returned by reference and without a check, so ask HasTargetPose first. The contents change
    // under the caller whenever the target is evaluated again.
    const InterpolatedVehiclePose& TargetPose() const { return targetPose; }
    // The flag is tested first because targetPose is always a full object, and its fields mean
    // nothing while hasTargetPose is false.
    bool IsExtrapolating() const { return hasTargetPose && targetPose.IsExtrapolated; }
    int ExtrapolationMs() const { return hasTargetPose ? targetPose.ExtrapolationMs : 0; }
    float CorrectionErrorMeters() const;
    VehicleCollisionState CollisionState() const;
    RemoteRecoveryReason CurrentRecoveryReason() const { return currentRecoveryReason; }
    RemoteRecoveryReason LastRecoveryReason() const { return lastRecoveryReason; }
    RemoteRecoveryReason RecoveryCandidateReason() const { return recoveryCandidateReason; }
    float RecoveryCandidateDurationSeconds() const { return recoveryCandidateDurationSeconds; }
    bool SmoothRecoveryActive() const { return smoothRecoveryActive; }
    bool RecoveryGateReleased() const { return recoveryGateReleased; }
    float RecoveryTotalErrorMeters() const { return recoveryTotalErrorMeters; }
    float RecoveryLateralErrorMeters() const { return recoveryLateralErrorMeters; }
    float RecoveryVerticalErrorMeters() const { return recoveryVerticalErrorMeters; }
    float RecoveryHeadingErrorDegrees() const { return recoveryHeadingErrorDegrees; }
    bool BodyIsKinematic() const;
    bool BodyInterpolation() const;
    bool CollisionClearanceBlocked() const;
    float CollisionClearanceProgress01() const;
    QrxRemoteColliderController* CollisionClearanceBlocker() const;
    RemoteSimulationTier SimulationTier() const { return simulationTier; }
    const RemoteCorrectionTuning& PositionTuning() const { return correctionTuning; }
    const RemoteCorrectionTuning& RotationTuning() const { return rotationCorrectionTuning; }
    engine::Vec3 FollowerLinearVelocity() const { return followerLinearVelocity; }
    // Points into the optional itself: null while it is empty, and dangling once the optional is
    // reset. Fetch it anew for each use instead of storing it.
    const SnapshotTimeline* Timeline() const { return timeline ? &*timeline : nullptr; }

    /// The shortest turn from one rotation to another, as a rotation vector over `seconds`.
    static engine::Vec3 ShortestRotation(engine::Quat current, engine::Quat target, float seconds);
    /// Degrees between the two cars' noses, about the target's up axis.
    static float HeadingError(engine::Quat current, engine::Quat target);

private:
    // The outcome of one evaluation. It travels in an optional, so an empty result stays distinct
    // from a default one, which says that there was an evaluation with no discontinuity, no reason
    // and no new teleport.
    struct Evaluation {
        bool discontinuity = false;
        RemoteRecoveryReason reason = RemoteRecoveryReason::None;
        bool newTeleport = false;
    };

    void OnCollisionEnter(const engine::Collision&) override;
    void OnCollisionStay(const engine::Collision&) override;

    PlaybackSettings Playback() const;
    // Both clocks can ask for a target, so the caller names itself as the owner along with the
    // time in its own clock.
    std::optional<Evaluation> EvaluateTarget(TimelineEvaluationOwner owner,
                                             std::uint32_t localTimeMs);
    void RecordReason(RemoteRecoveryReason reason);
    void ForceGateGhost();
    void EndRecovery();
    void PlaceDirectly();
    void PlaceBodyImmediately();
    void Present(float frameSeconds, bool usePhysicsWheels);
    // Answers twice, through the return value and through continueAtHandOver, so a caller has to
    // provide the flag and look at both.
    bool FollowRecovery(float dt, bool& continueAtHandOver);
    void KinematicFollow(float dt, float positionWeight, float rotationWeight);
    void PhysicsFollow(float dt, float positionWeight, float rotationWeight);
    void ComputeFollowerVelocities(engine::Vec3 position, engine::Quat rotation,
                                   engine::Vec3 linear, engine::Vec3 angular, float dt,
                                   float positionWeight, float rotationWeight);
    void MeasureErrors();
    bool PhysicsEnabledFor(RemoteSimulationTier tier) const;

    // Empty until a timeline is made, which is why each accessor above tests it before reading.
    std::optional<SnapshotTimeline> timeline;
    int playbackTuningRevision = 0;
    engine::Ref<engine::Object> target;
    engine::Ref<engine::RigidBody> body;
    engine::Ref<Tarmavion::Traxvel_CarControllerV3> vehicle;
    engine::Ref<QrxRemoteVehiclePresentation> presentation;
    engine::Ref<QrxRemoteColliderController> collisionGate;
    ConfigPtr config;
    RemoteVehicleSyncMode syncMode = RemoteVehicleSyncMode::HybridPhysics;
    // Position starts with more authority than rotation, 0.4 against 0.15, and the two tunings are
    // kept apart so that either can change alone.
    RemoteCorrectionTuning correctionTuning = RemoteCorrectionTuning::FromAuthority(0.4f);
    RemoteCorrectionTuning rotationCorrectionTuning = RemoteCorrectionTuning::FromAuthority(0.15f);
    InterpolatedVehiclePose targetPose;
    bool hasTargetPose = false;
    bool teleportHandled = false;
    bool smoothRecoveryActive = false;
    bool recoveryGateReleased = false;
    // Infinitely far until a distance is set. The value is squared, so limits must be squared too:
    // 50 metres is compared as 2500.
    float observerDistanceSquared = engine::Infinity;
    engine::Vec3 followerLinearVelocity{0.0f};
    engine::Vec3 followerAngularVelocity{0.0f};
    // NaN is unequal to every number and to itself, so an equality test against a real firmness
    // fails until one has been stored here.
    float followerFirmness = std::numeric_limits<float>::quiet_NaN();
    float followerResponseSeconds = 0.0f;
    float followerAccelerationScale = 1.0f;
    // Minus infinity stands for no contact yet: any finite time minus this gives an infinite age,
    // so no separate flag is needed.
    double lastContactTime = -engine::Infinity;
    VehicleCollisionState lastCollisionState = VehicleCollisionState::Ghost;
    RemoteRecoveryReason currentRecoveryReason = RemoteRecoveryReason::None;
    RemoteRecoveryReason lastRecoveryReason = RemoteRecoveryReason::None;
    RemoteRecoveryReason recoveryCandidateReason = RemoteRecoveryReason::None;
    float recoveryCandidateDurationSeconds = 0.0f;
    float recoveryTotalErrorMeters = 0.0f;
    float recoveryLateralErrorMeters = 0.0f;
    float recoveryVerticalErrorMeters = 0.0f;
    float recoveryHeadingErrorDegrees = 0.0f;
    TimelineEvaluationOwner evaluationOwner = TimelineEvaluationOwner::None;
    // The tier before SetSimulationTier is first called is the one that only follows packets.
    RemoteSimulationTier simulationTier = RemoteSimulationTier::PacketOnly;
};

}  // namespace QRX::Multiplayer
