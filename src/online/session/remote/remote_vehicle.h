#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "online/relay/multiplayer_config.h"
#include "player_data/public_profile_payload.h"
#include "wire/motion/motion_sample.h"
#include "wire/remote/collision_gate.h"
#include "wire/remote/remote_states.h"

namespace engine {
class Renderer;
class RigidBody;
}  // namespace engine

namespace Tarmavion {
class Traxvel_CarControllerV3;
class VehiclePaintScratches;
class VehicleSgu;
class Traxvel_WheelCollider;
}  // namespace Tarmavion

namespace QRX::Multiplayer {

class QrxRemoteColliderController;
class QrxRemoteDriver;
class QrxRemotePlayerNameplate;
class QrxRemoteVehicleInterpolator;
class QrxRemoteVehiclePresentation;
class QrxRemoteVehicleRuntimeCache;

/// One other player of the room as this world sees them: turns their profile and motion rows
/// into a dressed car from the roster that moves as they drive, or a figure that walks, at a
/// cost that falls with distance.
class QrxRemoteVehicle final : public engine::Component, public IRemotePlayerProcessor {
public:
    using ConfigPtr = std::shared_ptr<const QrxMultiplayerConfig>;
    using Payload = UserData::RelayPublicProfilePayload;

    /// Once, right after the component is added.
    void Initialize(int userId, std::string_view profile, ConfigPtr config = nullptr);
    /// One snapshot row; false only when the motion text does not decode.
    bool UpdateNetworkState(std::string_view profile, std::string_view motion,
                            std::uint32_t arrivalTimeMs, bool reset);

    int UserId() const override { return userId; }
    void ApplyProfile(std::string_view profile) override;
    void PushMotion(std::span<const VehicleMotionSample> samples, std::uint32_t arrivalTimeMs,
                    bool reset) override;
    void MarkStale() override;
    void Despawn(RemoteDespawnReason reason) override;
    /// Despawns, then removes the player's object with the avatar under it.
    void Delete(RemoteDespawnReason reason);

    /// Once a rendered frame, with the network time.
    void Tick(std::uint32_t localTimeMs);
    /// Each physics step while at the full-physics tier.
    void FixedTick(std::uint32_t fixedLocalTimeMs, float fixedDeltaTime);
    void SetSimulationTier(RemoteSimulationTier tier);
    void SetObserverDistanceSquared(float distanceSquared);

    const std::string& DisplayName() const { return displayName; }
    RemotePlayerPresence Presence() const { return presence; }
    bool IsSpawned() const { return static_cast<bool>(activeVehicle); }
    Tarmavion::Traxvel_CarControllerV3* ActiveVehicle() const { return activeVehicle.Get(); }
    RemoteSimulationTier SimulationTier() const { return simulationTier; }
    bool HasNetworkPosition() const { return hasNetworkPosition; }
    engine::Vec3 NetworkPosition() const { return networkPosition; }
    bool SupportsWheelSuspension() const {
        return hasProfile && pendingProfile.supportsWheelSuspension;
    }
    int SpawnedCarIndex() const { return spawnedCarIndex; }
    QrxRemoteDriver* Driver() const { return driver.Get(); }
    QrxRemoteVehicleInterpolator* Interpolator() const { return interpolator.Get(); }
    QrxRemotePlayerNameplate* Nameplate() const { return nameplate.Get(); }
    const std::string& ScratchSnapshot() const { return scratchSnapshot; }

    // Diagnostics
    float BufferDelayMs() const;
    float TargetBufferDelayMs() const;
    float JitterMs() const;
    float PlaybackSpeed() const;
    int PlaybackRebaseCount() const;
    int BufferedSnapshotCount() const;
    int BufferedAheadMs() const;
    int BufferedAheadSampleCount() const;
    float TimelineEvaluationProgress01() const;
    TimelineEvaluationOwner EvaluationOwner() const;
    bool IsExtrapolating() const;
    int ExtrapolationMs() const;
    float CorrectionErrorMeters() const;
    VehicleCollisionState CollisionState() const;
    RemoteRecoveryReason CurrentRecoveryReason() const;
    RemoteRecoveryReason LastRecoveryReason() const;
    RemoteRecoveryReason RecoveryCandidateReason() const;
    float RecoveryCandidateDurationSeconds() const;
    bool SmoothRecoveryActive() const;
    bool RecoveryGateReleased() const;
    float RecoveryTotalErrorMeters() const;
    float RecoveryLateralErrorMeters() const;
    float RecoveryVerticalErrorMeters() const;
    float RecoveryHeadingErrorDegrees() const;
    bool BodyIsKinematic() const;
    bool BodyInterpolation() const;
    bool CollisionClearanceBlocked() const;
    float CollisionClearanceProgress01() const;
    QrxRemoteColliderController* CollisionClearanceBlocker() const;
    bool HasReceivedMotionSample() const { return hasReceivedMotionSample; }
    std::uint32_t LastNewMotionArrivalMs() const { return lastNewMotionArrivalMs; }
    bool HasRecordedMotionGap() const { return hasRecordedMotionGap; }
    std::uint32_t LastMotionGapArrivalMs() const { return lastMotionGapArrivalMs; }
    int MissingMotionSampleCount() const { return missingMotionSampleCount; }

    // The pool of cars given up by remote players, by roster index

    /// A pooled car of the index, or else a new copy of the template; null without a template.
    static Tarmavion::Traxvel_CarControllerV3* AcquireVehicle(
        int carIndex, const engine::Template* vehicleTemplate);
    /// Empties the pool, destroying every pooled car.
    static void ClearPool();
    static int PoolHits();
    static int PoolMisses();
    /// Gives up the car in use: to the pool when allowed, else destroyed.
    void ReturnActiveVehicle(bool allowPooling);

    // Spawning

    /// Whether a car is in use afterwards, spawning one when needed.
    bool EnsureVehicle();
    void PrepareRemoteVehicle(Tarmavion::Traxvel_CarControllerV3& vehicle,
                              QrxRemoteVehicleRuntimeCache& cache);
    void ApplyProfileToActiveVehicle(const Payload& payload, std::string_view profileKey);
    /// Puts each wheel model under a pivot at its visual centre, once.
    static void EnsureRemoteWheelPivots(std::span<Tarmavion::Traxvel_WheelCollider* const> wheels);
    static void EnsureVisibleRenderers(std::span<engine::Renderer* const> renderers);
    static void ApplyConfiguredCenterOfMass(const Tarmavion::Traxvel_CarControllerV3& vehicle,
                                            engine::RigidBody* body);
    /// The index that a profile's car stands for in the roster.
    static int ResolveRosterIndex(const Payload& payload);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Shows the player's scratches while near enough, and hides them otherwise.
    void RefreshScratches();
    void HideScratches();

    void CountMotionGaps(std::span<const VehicleMotionSample> samples, std::uint32_t arrivalTimeMs);
    float ConsumePresentationDelta(std::uint32_t nowMs);
    bool ContinuousDirectPresentation() const;
    void PresentLatestPacket(std::uint32_t nowMs);
    void ForgetVehicle();
    void ClearMotionGaps();
    static Payload FallbackProfile();

    int userId = 0;
    std::string displayName = "Player";
    RemotePlayerPresence presence = RemotePlayerPresence::Loading;
    ConfigPtr config;
    std::string lastProfile;
    std::string lastVisualProfile;
    Payload pendingProfile;
    bool hasProfile = false;
    std::string scratchSnapshot;
    std::optional<std::string> appliedScratchSnapshot;
    engine::Ref<Tarmavion::VehiclePaintScratches> remoteScratches;
    engine::Subscription scratchPreference;
    int spawnedCarIndex = -1;
    engine::Ref<Tarmavion::Traxvel_CarControllerV3> activeVehicle;
    engine::Ref<QrxRemoteVehicleInterpolator> interpolator;
    engine::Ref<QrxRemoteColliderController> collisionGate;
    engine::Ref<QrxRemoteVehiclePresentation> presentation;
    engine::Ref<QrxRemotePlayerNameplate> nameplate;
    engine::Ref<QrxRemoteVehicleRuntimeCache> runtimeCache;
    engine::Ref<Tarmavion::VehicleSgu> siren;  ///< the car's siren kit, when it has one
    engine::Ref<QrxRemoteDriver> driver;
    std::vector<VehicleMotionSample> parsedSamples;
    RemoteSimulationTier simulationTier = RemoteSimulationTier::PacketOnly;
    float observerDistanceSquared = engine::Infinity;
    bool hasNetworkPosition = false;
    engine::Vec3 networkPosition{0.0f};
    bool markedStale = false;
    std::uint32_t lastPresentationMs = 0;
    std::uint32_t nextCoarsePresentationMs = 0;
    bool hasNextCoarsePresentation = false;

    bool hasReceivedMotionSample = false;
    bool hasRecordedMotionGap = false;
    std::int32_t latestMotionSequence = 0;
    int missingMotionSampleCount = 0;
    std::uint32_t lastNewMotionArrivalMs = 0;
    std::uint32_t lastMotionGapArrivalMs = 0;
};

}  // namespace QRX::Multiplayer
