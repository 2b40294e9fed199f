/*
 * Turns a remote player's relay profile and motion packets into a dressed, moving car and a
 * driver. Initialize comes first, since it sets the config and the driver that the later steps
 * use. UpdateNetworkState then applies the profile, decodes the samples and hands them to the
 * driver, the interpolator and the siren; Tick and FixedTick play them back at the rate the
 * simulation tier allows. MarkStale stops playback until another packet decodes, while Despawn
 * gives the car back. The getters at the end read the interpolator and fall back to fixed values
 * when there is none.
 */
#include "online/session/remote/remote_vehicle.h"

#include <cmath>

#include "appearance/scratches/vehicle_paint_scratches.h"
#include "appearance/siren/vehicle_sgu.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/quality.h"
#include "engine/scene/object.h"
#include "online/session/remote/remote_collider_controller.h"
#include "online/session/remote/remote_driver.h"
#include "online/session/remote/remote_far_look.h"
#include "online/session/remote/remote_player_nameplate.h"
#include "online/session/remote/remote_profile_applier.h"
#include "online/session/remote/remote_vehicle_interpolator.h"
#include "online/session/remote/remote_vehicle_presentation.h"
#include "online/session/remote/remote_vehicle_runtime_cache.h"
#include "player_data/user_data_service.h"
#include "shell/vehicles/vehicle_roster.h"
#include "vehicle_sim/car/car_controller.h"
#include "wire/motion/motion_packet_codec.h"
#include "wire/motion/snapshot_timeline.h"

namespace QRX::Multiplayer {

using namespace engine;
using Tarmavion::TarmavionVehicleRoster;

namespace {

// The result is signed, and Tick relies on that: a negative value means that `later` has not yet
// reached `earlier`.
std::int32_t TimeDelta(std::uint32_t later, std::uint32_t earlier) {
    return SnapshotTimeline::Delta(later, earlier);
}

}  // namespace

// Stands in for a profile that cannot be parsed. It carries a car entry because
// RemoteProfileApplier refuses to dress a car from a payload without one.
QrxRemoteVehicle::Payload QrxRemoteVehicle::FallbackProfile() {
    Payload fallback;
    fallback.version = 1;
    fallback.displayName = "Player";
    UserData::UserDataVehicleProfile car;
    car.carId = UserData::UserDataService::MakeVehicleId(0);
    car.carIndex = 0;
    fallback.vehicle = std::move(car);
    return fallback;
}

void QrxRemoteVehicle::Initialize(int id, std::string_view profile, ConfigPtr settings) {
    userId = id;
    // Later code reads config without a null check, so missing settings are replaced here, before
    // anything else runs.
    config = settings ? std::move(settings) : QrxMultiplayerConfig::LoadOrCreateDefault();
    ClearMotionGaps();
    lastNewMotionArrivalMs = lastMotionGapArrivalMs = 0;
    parsedSamples.reserve(MotionPacketCodec::MaxSamples);
    Owner().SetName("QRX Remote Player " + std::to_string(id));
    presence = RemotePlayerPresence::Loading;
    // Must come before the driver is initialized, because this call works out displayName. The
    // driver is still empty at this point, so the name reaches it through its own Initialize
    // below.
    ApplyProfile(profile);
    driver = Owner().Add<QrxRemoteDriver>();
    driver->Initialize(config, displayName);
}

// Filters repeats in two stages. The raw text is compared first, which costs no parsing; then the
// parsed profile without its scratches is compared as JSON. So a profile that differs only in
// scratches or in formatting does not dress the car again.
void QrxRemoteVehicle::ApplyProfile(std::string_view profile) {
    if (hasProfile && profile == lastProfile) return;
    Payload payload;
    if (!RemoteProfileApplier::TryParse(profile, payload)) payload = FallbackProfile();
    scratchSnapshot = std::move(payload.scratchSnapshot);
    // A moved-from value need not be empty. Clearing it keeps scratches out of the JSON below,
    // which would otherwise differ on every new scratch.
    payload.scratchSnapshot.clear();
    const std::string json = UserData::PublicProfilePayloadBuilder::ToJson(payload);
    // Stored even when parsing failed, so the same bad text arriving again is dropped at the first
    // check.
    lastProfile = profile;
    // A change of scratches alone never dresses the car again.
    if (hasProfile && json == lastVisualProfile) {
        RefreshScratches();
        return;
    }

    lastVisualProfile = json;
    pendingProfile = std::move(payload);
    hasProfile = true;
    displayName = pendingProfile.displayName.empty() ? "Player" : pendingProfile.displayName;
    if (driver) driver->SetDisplayName(displayName);

    const int index = ResolveRosterIndex(pendingProfile);
    // A car of another roster index cannot be redressed into the wanted one, so it is given back.
    // PushMotion asks EnsureVehicle for its replacement when samples next arrive.
    if (activeVehicle && index != spawnedCarIndex) ReturnActiveVehicle(true);
    if (activeVehicle) ApplyProfileToActiveVehicle(pendingProfile, lastVisualProfile);
}

// Bounds an index that comes from the peer. With 10 cars, 15 becomes 9 and -3 becomes 0. With an
// empty roster there is no upper bound yet, so 15 stays 15 and -3 still becomes 0.
int QrxRemoteVehicle::ResolveRosterIndex(const Payload& payload) {
    const int wanted = payload.vehicle ? payload.vehicle->carIndex : 0;
    const int count = TarmavionVehicleRoster::Count();
    return count > 0 ? Clamp(wanted, 0, count - 1) : std::max(wanted, 0);
}

// False means only that the motion did not decode; the profile has been applied by then, and
// presence and the stale mark stay as they were. A packet that decodes but holds no vehicle counts
// as success.
bool QrxRemoteVehicle::UpdateNetworkState(std::string_view profile, std::string_view motion,
                                          std::uint32_t arrivalTimeMs, bool reset) {
    ApplyProfile(profile);
    bool vehiclePresent = false;
    if (!MotionPacketCodec::TryDecode(motion, parsedSamples, vehiclePresent)) return false;

    // The player is connected but has nothing to show, so the car goes back and the state returns
    // to Loading. The stale mark is cleared too, because a packet did arrive.
    if (!vehiclePresent || parsedSamples.empty()) {
        markedStale = false;
        presence = RemotePlayerPresence::Loading;
        ReturnActiveVehicle(true);
        hasNetworkPosition = false;
        simulationTier = RemoteSimulationTier::PacketOnly;
        return true;
    }

    // Reads and clears the mark in one step. The first samples after a silence are pushed as a
    // reset, so they are not treated as a continuation of the old motion.
    const bool wasStale = std::exchange(markedStale, false);
    presence = RemotePlayerPresence::Vehicle;
    reset = reset || wasStale;
    if (driver) driver->Push(parsedSamples, arrivalTimeMs, reset);
    if (runtimeCache && driver) runtimeCache->SetSeatedDriverOnFoot(driver->IsOnFoot());
    networkPosition = parsedSamples.back().Position;
    hasNetworkPosition = true;
    CountMotionGaps(parsedSamples, arrivalTimeMs);
    PushMotion(parsedSamples, arrivalTimeMs, reset);
    // Tick skips the PacketOnly tier, so the car would not move unless the packet were shown on
    // arrival. With continuous presentation Tick does this work itself.
    if (simulationTier == RemoteSimulationTier::PacketOnly && activeVehicle &&
        !ContinuousDirectPresentation()) {
        PresentLatestPacket(arrivalTimeMs);
    }
    return true;
}

// Counts missing sequence numbers across packets that may overlap. With 10 as the latest, samples
// 9, 10, 11, 14 skip the first two, take 11 as the next in line, and add 2 for the missing 12 and
// 13. A sample that turns up late does not lower the count.
void QrxRemoteVehicle::CountMotionGaps(std::span<const VehicleMotionSample> samples,
                                       std::uint32_t arrivalTimeMs) {
    for (const VehicleMotionSample& sample : samples) {
        // The first sample only sets the starting point; a peer may join at any sequence number,
        // and that is not a gap.
        if (!hasReceivedMotionSample) {
            latestMotionSequence = sample.Sequence;
            lastNewMotionArrivalMs = arrivalTimeMs;
            hasReceivedMotionSample = true;
            continue;
        }
        const std::int32_t d =
            SnapshotTimeline::SequenceDelta(sample.Sequence, latestMotionSequence);
        if (d <= 0) continue;
        if (d > 1) {
            // A peer's sequence may jump by billions: the count saturates.
            const std::int64_t total = std::int64_t{missingMotionSampleCount} + (d - 1);
            missingMotionSampleCount =
                static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
            lastMotionGapArrivalMs = arrivalTimeMs;
            hasRecordedMotionGap = true;
        }
        latestMotionSequence = sample.Sequence;
        lastNewMotionArrivalMs = arrivalTimeMs;
    }
}

void QrxRemoteVehicle::PushMotion(std::span<const VehicleMotionSample> samples,
                                  std::uint32_t arrivalTimeMs, bool reset) {
    if (samples.empty() || !EnsureVehicle()) return;
    if (interpolator) {
        // A teleport at the head of the packet also resets the interpolator, so the car is not
        // slid across the distance it jumped.
        interpolator->PushMotion(samples, arrivalTimeMs, reset || samples.front().IsTeleport);
    }
    // A teleport moves the car but does not restart the siren.
    if (Tarmavion::VehicleSgu* kit = siren.Get()) {
        for (const VehicleMotionSample& sample : samples) {
            // Only the packet's first sample carries the reset; passing it with each one would
            // restart the siren several times within a packet. The address comparison works
            // because the loop takes the samples by reference.
            kit->Receive(sample, reset && &sample == &samples.front());
        }
    }
}

bool QrxRemoteVehicle::ContinuousDirectPresentation() const {
    return config->VehicleSyncMode == RemoteVehicleSyncMode::DirectSnapshot &&
           config->DirectSnapshotEveryFrame;
}

// Seconds since the car was last presented, and marks now as the new start. From 1000 to 1016 it
// gives 0.016; a clock that steps back gives 0, and a pause of 5 seconds gives 1. Tick and
// PresentLatestPacket share the mark, so call it only when a presentation follows, or that time is
// lost.
float QrxRemoteVehicle::ConsumePresentationDelta(std::uint32_t nowMs) {
    const float seconds =
        lastPresentationMs == 0
            ? 0.0f
            : static_cast<float>(Clamp(TimeDelta(nowMs, lastPresentationMs), 0, 1000)) / 1000.0f;
    lastPresentationMs = nowMs;
    return seconds;
}

void QrxRemoteVehicle::PresentLatestPacket(std::uint32_t nowMs) {
    const float step = ConsumePresentationDelta(nowMs);
    if (interpolator && interpolator->ApplyLatestPacket(step) && activeVehicle) {
        networkPosition = activeVehicle->Owner().Position();
    }
}

void QrxRemoteVehicle::Tick(std::uint32_t localTimeMs) {
    // Runs before the interpolator check, so the driver is updated even while there is no car to
    // play back.
    if (!markedStale && driver) driver->Tick(localTimeMs);
    if (markedStale || !interpolator) return;
    const bool continuous = ContinuousDirectPresentation();
    if (simulationTier == RemoteSimulationTier::PacketOnly && !continuous) return;
    if (simulationTier == RemoteSimulationTier::CoarseKinematic && !continuous) {
        if (hasNextCoarsePresentation && TimeDelta(localTimeMs, nextCoarsePresentationMs) < 0) {
            return;
        }
        // At 10 Hz this is 100 ms. A rate of 5000 Hz would round to 0, so the interval is held to
        // at least 1 ms.
        const int interval = std::max(1, RoundToInt(1000.0 / config->RemoteCoarseInterpolationHz));
        // Counted from this frame, not from the missed deadline, so a slow frame is not followed
        // by a burst of catch-up presentations. Due at 100 but reached at 112, the next falls at
        // 212.
        nextCoarsePresentationMs = localTimeMs + static_cast<std::uint32_t>(interval);
        hasNextCoarsePresentation = true;
    }
    // The delta covers the frames that the coarse tier skipped as well, because those returned
    // before consuming it.
    interpolator->PresentationTick(localTimeMs, ConsumePresentationDelta(localTimeMs));
}

// Physics steps run in every simulation tier; only a stale player or a missing interpolator stops
// them.
void QrxRemoteVehicle::FixedTick(std::uint32_t fixedLocalTimeMs, float fixedDeltaTime) {
    if (markedStale || !interpolator) return;
    interpolator->PhysicsTickCore(fixedLocalTimeMs, fixedDeltaTime);
}

void QrxRemoteVehicle::SetSimulationTier(RemoteSimulationTier tier) {
    if (markedStale) tier = RemoteSimulationTier::PacketOnly;
    // The interpolator's own tier is compared too, since one created after the last change may not
    // have it yet.
    if (tier == simulationTier && (!interpolator || interpolator->SimulationTier() == tier)) return;
    simulationTier = tier;
    // Drops the old deadline, so a switch to the coarse tier presents on the next Tick.
    hasNextCoarsePresentation = false;
    if (interpolator) interpolator->SetSimulationTier(tier);
}

void QrxRemoteVehicle::SetObserverDistanceSquared(float distanceSquared) {
    // Comparisons with NaN are false, which would pass the scratch range check below as if the car
    // were near. An unknown distance therefore counts as infinitely far.
    if (!std::isfinite(distanceSquared)) distanceSquared = Infinity;
    observerDistanceSquared = std::max(distanceSquared, 0.0f);
    if (interpolator) interpolator->SetObserverDistanceSquared(observerDistanceSquared);
    if (presentation) {
        const float seenWithin = RemoteFarLookDistance * Quality::Current().drawDistanceScale;
        const float earshot = presentation->EngineEarshot();
        // Looks and engine sound have separate ranges. Both are squared here to match the squared
        // distance, which avoids a square root.
        presentation->SetDetail(observerDistanceSquared < seenWithin * seenWithin,
                                observerDistanceSquared < earshot * earshot);
    }
    if (nameplate) nameplate->SetObserverDistanceSquared(observerDistanceSquared);
    if (driver && driver->Nameplate()) {
        QrxRemotePlayerNameplate& walker = *driver->Nameplate();
        // The finite check keeps the walking player's name hidden at an unknown distance, whatever
        // its maximum is.
        walker.SetWithinDistance(std::isfinite(observerDistanceSquared) &&
                                 observerDistanceSquared <= walker.MaximumDistanceSquared());
    }
    RefreshScratches();
}

// Freezes the player but keeps the car, unlike Despawn. Tick and FixedTick then do nothing for it,
// and SetSimulationTier accepts only PacketOnly, until a packet decodes.
void QrxRemoteVehicle::MarkStale() {
    if (activeVehicle && siren) siren->StopAll();
    markedStale = true;
    presence = RemotePlayerPresence::Stale;
    if (interpolator) interpolator->MarkStale();
    if (driver) driver->MarkStale();
    // The next sample becomes a new starting point. Otherwise a silence between sequence 50 and
    // 900 would be counted as 849 lost samples.
    ClearMotionGaps();
    simulationTier = RemoteSimulationTier::PacketOnly;
}

void QrxRemoteVehicle::ClearMotionGaps() {
    hasReceivedMotionSample = hasRecordedMotionGap = false;
    latestMotionSequence = 0;
    missingMotionSampleCount = 0;
}

// A changed map or an ended session passes false; any other reason passes true, as a change of car
// does.
void QrxRemoteVehicle::Despawn(RemoteDespawnReason reason) {
    presence = RemotePlayerPresence::Loading;
    ReturnActiveVehicle(reason != RemoteDespawnReason::MapChanged &&
                        reason != RemoteDespawnReason::SessionEnded);
}

void QrxRemoteVehicle::Delete(RemoteDespawnReason reason) {
    // The car has to be given back before the object is destroyed, or it would be destroyed along
    // with it instead of reaching the pool.
    Despawn(reason);
    Owner().Destroy();
}

void QrxRemoteVehicle::OnEnable() {
    scratchPreference = Tarmavion::VehiclePaintScratches::PreferenceChanged().Subscribe(
        [this](bool) { RefreshScratches(); });
}

void QrxRemoteVehicle::OnDisable() {
    // The handler captures this object, so it is dropped while disabled. Scratches hidden here
    // return with the next refresh after enabling, such as the next distance update.
    scratchPreference.Reset();
    HideScratches();
}

// Brings the shown scratches in line with the snapshot, the player's preference and the distance.
// It does nothing when they already match, so it can be called on every distance update.
void QrxRemoteVehicle::RefreshScratches() {
    const float range = config ? config->RemoteScratchDistance : 0.0f;
    if (!activeVehicle || scratchSnapshot.empty() || !Tarmavion::VehiclePaintScratches::Enabled() ||
        range <= 0.0f) {
        HideScratches();
        return;
    }
    // Scratches already shown get a wider limit, so they do not flicker at the edge. With a range
    // of 30 and a hysteresis of 5 they appear within 30 and go only beyond 35. The config is set
    // here, since a null one gives range 0 and returns above.
    const float reach = range + (appliedScratchSnapshot ? config->RemoteLodHysteresis : 0.0f);
    if (observerDistanceSquared > reach * reach) {
        HideScratches();
        return;
    }
    if (appliedScratchSnapshot == scratchSnapshot) return;
    Object& car = activeVehicle->Owner();
    // Uses the component the car already has, even an inactive one, and adds one only when there
    // is none.
    if (!remoteScratches) {
        auto* own = car.GetInChildren<Tarmavion::VehiclePaintScratches>(Inactive::Include);
        remoteScratches = own ? own : &car.Add<Tarmavion::VehiclePaintScratches>();
    }
    remoteScratches->ApplyRemoteSnapshot(scratchSnapshot);
    appliedScratchSnapshot = scratchSnapshot;
}

void QrxRemoteVehicle::HideScratches() {
    if (!appliedScratchSnapshot) return;
    if (remoteScratches) remoteScratches->ClearRemoteSnapshot();
    // An empty value records that nothing is shown, so the next refresh applies the snapshot again
    // even if it has not changed.
    appliedScratchSnapshot.reset();
}

void QrxRemoteVehicle::OnDestroy() {
    // A car still in use goes with the player's object; the pool keeps only cars given back.
    ForgetVehicle();
}

// Diagnostics

namespace {

using Interpolator = QrxRemoteVehicleInterpolator;

// Calls the given getter through a member pointer, or returns the fallback while there is no
// interpolator, so diagnostics can be read before a car exists.
template <class T>
T Read(const Ref<Interpolator>& interpolator, T (Interpolator::*read)() const, T fallback) {
    return interpolator ? ((*interpolator).*read)() : fallback;
}

}  // namespace

float QrxRemoteVehicle::BufferDelayMs() const {
    return Read(interpolator, &Interpolator::CurrentBufferDelayMs, 0.0f);
}
float QrxRemoteVehicle::TargetBufferDelayMs() const {
    return Read(interpolator, &Interpolator::TargetBufferDelayMs, 0.0f);
}
float QrxRemoteVehicle::JitterMs() const {
    return Read(interpolator, &Interpolator::CurrentJitterMs, 0.0f);
}
// The fallback is normal speed, since 0 would read as halted playback.
float QrxRemoteVehicle::PlaybackSpeed() const {
    return Read(interpolator, &Interpolator::PlaybackSpeed, 1.0f);
}
int QrxRemoteVehicle::PlaybackRebaseCount() const {
    return Read(interpolator, &Interpolator::PlaybackRebaseCount, 0);
}
int QrxRemoteVehicle::BufferedSnapshotCount() const {
    return Read(interpolator, &Interpolator::BufferedSnapshotCount, 0);
}
int QrxRemoteVehicle::BufferedAheadMs() const {
    return Read(interpolator, &Interpolator::BufferedAheadMs, 0);
}
int QrxRemoteVehicle::BufferedAheadSampleCount() const {
    return Read(interpolator, &Interpolator::BufferedAheadSampleCount, 0);
}
float QrxRemoteVehicle::TimelineEvaluationProgress01() const {
    return Read(interpolator, &Interpolator::TimelineEvaluationProgress01, 0.0f);
}
TimelineEvaluationOwner QrxRemoteVehicle::EvaluationOwner() const {
    return Read(interpolator, &Interpolator::EvaluationOwner, TimelineEvaluationOwner::None);
}
bool QrxRemoteVehicle::IsExtrapolating() const {
    return Read(interpolator, &Interpolator::IsExtrapolating, false);
}
int QrxRemoteVehicle::ExtrapolationMs() const {
    return Read(interpolator, &Interpolator::ExtrapolationMs, 0);
}
float QrxRemoteVehicle::CorrectionErrorMeters() const {
    return Read(interpolator, &Interpolator::CorrectionErrorMeters, 0.0f);
}
VehicleCollisionState QrxRemoteVehicle::CollisionState() const {
    return Read(interpolator, &Interpolator::CollisionState, VehicleCollisionState::Ghost);
}
RemoteRecoveryReason QrxRemoteVehicle::CurrentRecoveryReason() const {
    return Read(interpolator, &Interpolator::CurrentRecoveryReason, RemoteRecoveryReason::None);
}
RemoteRecoveryReason QrxRemoteVehicle::LastRecoveryReason() const {
    return Read(interpolator, &Interpolator::LastRecoveryReason, RemoteRecoveryReason::None);
}
RemoteRecoveryReason QrxRemoteVehicle::RecoveryCandidateReason() const {
    return Read(interpolator, &Interpolator::RecoveryCandidateReason, RemoteRecoveryReason::None);
}
float QrxRemoteVehicle::RecoveryCandidateDurationSeconds() const {
    return Read(interpolator, &Interpolator::RecoveryCandidateDurationSeconds, 0.0f);
}
bool QrxRemoteVehicle::SmoothRecoveryActive() const {
    return Read(interpolator, &Interpolator::SmoothRecoveryActive, false);
}
bool QrxRemoteVehicle::RecoveryGateReleased() const {
    return Read(interpolator, &Interpolator::RecoveryGateReleased, false);
}
float QrxRemoteVehicle::RecoveryTotalErrorMeters() const {
    return Read(interpolator, &Interpolator::RecoveryTotalErrorMeters, 0.0f);
}
float QrxRemoteVehicle::RecoveryLateralErrorMeters() const {
    return Read(interpolator, &Interpolator::RecoveryLateralErrorMeters, 0.0f);
}
float QrxRemoteVehicle::RecoveryVerticalErrorMeters() const {
    return Read(interpolator, &Interpolator::RecoveryVerticalErrorMeters, 0.0f);
}
float QrxRemoteVehicle::RecoveryHeadingErrorDegrees() const {
    return Read(interpolator, &Interpolator::RecoveryHeadingErrorDegrees, 0.0f);
}
// Without an interpolator the body is reported as kinematic, in keeping with the Ghost collision
// state given above.
bool QrxRemoteVehicle::BodyIsKinematic() const {
    return Read(interpolator, &Interpolator::BodyIsKinematic, true);
}
bool QrxRemoteVehicle::BodyInterpolation() const {
    return Read(interpolator, &Interpolator::BodyInterpolation, false);
}
bool QrxRemoteVehicle::CollisionClearanceBlocked() const {
    return Read(interpolator, &Interpolator::CollisionClearanceBlocked, false);
}
float QrxRemoteVehicle::CollisionClearanceProgress01() const {
    return Read(interpolator, &Interpolator::CollisionClearanceProgress01, 0.0f);
}
QrxRemoteColliderController* QrxRemoteVehicle::CollisionClearanceBlocker() const {
    // The type is named explicitly because nullptr has a type of its own, and deducing T from it
    // would conflict with the getter's pointer type.
    return Read<QrxRemoteColliderController*>(interpolator,
                                              &Interpolator::CollisionClearanceBlocker, nullptr);
}

}  // namespace QRX::Multiplayer
