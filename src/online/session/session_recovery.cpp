/*
 * Watches for stalled execution, pauses and relay failures, decides how each is recovered from,
 * and gathers the session's diagnostic figures. ObserveExecution and SetExecutionPaused go through
 * InvalidateInterruptedSession, while HandleRuntimeError goes through ScheduleRecovery. Both
 * routes leave an action, a room and a due time in the shared internals. ExecutePendingRecovery
 * consumes these once, either returning straight to Online or handing a rejoin to BeginJoin.
 * GetDiagnosticsSnapshot changes none of this state; it copies counters, derives ages and progress
 * from one pair of clock readings, and has the health policy judge the result.
 */
#include <algorithm>
#include <cmath>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "online/relay/network_time.h"
#include "online/session/remote/remote_collider_controller.h"
#include "online/session/session_internals.h"
#include "wire/motion/snapshot_timeline.h"

// Interruptions: a pause, a stalled frame, a dropped socket or a refused session keep the seat,
// hold the other cars still and, after a back-off, resume uploading or rejoin the same room.

namespace QRX::Multiplayer {

using namespace engine;

namespace {

// Bounds the exponent as well as the counter: at attempt 16 the uncapped back-off is 0.5 * 2^15 =
// 16384 seconds, and it grows no further.
constexpr int MaximumCountedAttempts = 16;
// Used after a stall or a pause, where nothing was refused, so neither back-off nor jitter
// applies.
constexpr double ResumeDelaySeconds = 0.1;

}  // namespace

// Gate for the code here that starts or schedules recovery. Offline, Leaving and Error count as
// ended, so a late failure or an unpause cannot pull the session back into Reconnecting.
bool QrxMultiplayerSession::CanRecoverSession() const {
    return !in->shuttingDown && IsJoined() && state != MultiplayerSessionState::Offline &&
           state != MultiplayerSessionState::Leaving && state != MultiplayerSessionState::Error;
}

// Returns true while paused or when a gap has just invalidated the session. False covers an
// ordinary step and also a gap with nothing to recover. A previous time that is not finite means
// there is nothing to measure against, so it is not a gap.
bool QrxMultiplayerSession::ObserveExecution(double now) {
    const double previous = in->lastExecutionAt;
    const bool gap = std::isfinite(previous) && QrxRelayClient::HasExecutionGap(previous, now);
    // Stored before the early returns, so that one gap is reported once and paused time does not
    // build up into another.
    in->lastExecutionAt = now;
    if (in->applicationPaused) return true;
    if (!gap || !CanRecoverSession()) return false;
    InvalidateInterruptedSession();
    in->nextRecoveryAt = now + ResumeDelaySeconds;
    return true;
}

void QrxMultiplayerSession::SetExecutionPaused(bool paused) {
    const bool wasPaused = in->applicationPaused;
    in->applicationPaused = paused;
    // Refreshed even when the call changes nothing else, so the next ObserveExecution measures
    // from here and does not take the length of the pause for a stall.
    in->lastExecutionAt = Time::Real();
    if (!CanRecoverSession() || wasPaused == paused) return;
    if (paused) {
        InvalidateInterruptedSession();
        // Holds the rejoin for as long as the pause lasts; only unpausing gives it a due time.
        // ScheduleRecovery keeps the same rule for a failure that arrives during the pause.
        in->nextRecoveryAt = Internals::Never;
    } else if (in->recoveringSession) {
        in->nextRecoveryAt = Time::Real() + ResumeDelaySeconds;
    }
}

// Turns a live session into one that must rejoin, without clearing currentRoom or the remote
// players. The caller has to set nextRecoveryAt afterwards, since this method leaves it alone.
void QrxMultiplayerSession::InvalidateInterruptedSession() {
    BeginOperation(true);
    in->recoveringSession = true;
    // Kept apart from currentRoom as the target that ExecutePendingRecovery rejoins.
    in->recoveryRoom = currentRoom;
    in->pendingRecoveryAction = RelayRecoveryAction::Reauthenticate;
    in->knownRoomRevision = 0;
    // Samples queued before the interruption are dropped. The next one is flagged as a teleport
    // because the motion leading up to it is gone.
    in->pendingMotion.clear();
    in->forceFullSnapshot = true;
    in->forceTeleportOnNextSample = true;
    in->fixedNetworkClock.Reset();
    ResetConnectionQuality();
    MarkRemotePlayersStale();
    SetState(MultiplayerSessionState::Reconnecting);
}

// Entry for failures on the bound room stream. It records the failure for diagnostics, then either
// ends in an error or schedules a recovery.
void QrxMultiplayerSession::HandleRuntimeError(const RelayError& error) {
    if (!CanRecoverSession()) return;
    // A bad snapshot is cured by asking for a full one. The connection is still good, so no
    // failure is counted and no back-off starts.
    if (error.Code == "InvalidSnapshot") {
        in->forceFullSnapshot = true;
        return;
    }
    const double now = Time::Real();
    // A failed request counts as a round trip too: one started at 12.0 s that fails at 12.25 s
    // records 250 ms. The floor keeps a start time later than now from giving a negative figure.
    lastRequestRoundTripMs =
        static_cast<float>(std::max(0.0, (now - in->currentRequestStartedAt) * 1000.0));
    ++in->runtimeRequestFailures;
    in->lastRuntimeFailureAt = now;
    lastErrorCode = error.Code.empty() ? "Unknown" : error.Code;
    MarkRemotePlayersStale();
    RelayRecoveryAction action = error.Recovery;
    // Stop is final only when it does not come from the transport. A broken connection says
    // nothing about the seat, so there it becomes a retry.
    if (action == RelayRecoveryAction::Stop) {
        if (!error.IsTransportError) return SetError(&error);
        action = RelayRecoveryAction::Retry;
    }
    ScheduleRecovery(action, error.RetryAfterMs);
}

// Moves to Reconnecting and sets when ExecutePendingRecovery is due. Each call counts as one more
// attempt; HandleJoined sets the count back to zero.
void QrxMultiplayerSession::ScheduleRecovery(RelayRecoveryAction action, int retryAfterMs) {
    if (!CanRecoverSession()) return;
    SetState(MultiplayerSessionState::Reconnecting);
    using enum RelayRecoveryAction;
    // With a WebSocket even a plain Retry needs a rejoin, so the quick return to Online is left to
    // the other transport.
    const bool rejoin =
        action == Reauthenticate || action == Rejoin || relayClient->UsesWebSocket();
    // Sticky on purpose: once a rejoin is needed, a later and milder failure cannot downgrade it
    // to a simple retry.
    in->recoveringSession = in->recoveringSession || rejoin;
    in->pendingRecoveryAction = in->recoveringSession ? Reauthenticate : action;
    // Clamping before adding lets the count reach 16 and stay there.
    in->recoveryAttempt = std::min(in->recoveryAttempt, MaximumCountedAttempts - 1) + 1;

    const double most = Config().ReconnectMaximumBackoffSeconds;
    // Attempts 1, 2, 3 and 4 wait 0.5, 1, 2 and 4 seconds, up to the configured maximum.
    const double backoff = std::min(most, 0.5 * std::pow(2.0, in->recoveryAttempt - 1));
    // A negative hint counts as none. A hint of 3000 ms against a back-off of 1 s waits 3 s plus
    // jitter.
    const double hint = std::max(0, retryAfterMs) / 1000.0;
    const double jitter = Rng().Range(0.0f, 0.25f);
    // The jitter spreads out clients that failed together. It is added before the outer limit, so
    // the total never passes the configured maximum.
    const double delay = std::min(most, std::max(backoff, hint) + jitter);
    in->nextRecoveryAt = in->applicationPaused ? Internals::Never : Time::Real() + delay;
    in->forceTeleportOnNextSample = true;
    in->pendingMotion.clear();
    ResetConnectionQuality();
}

// Runs the recovery that has come due. It resumes in place if the seat is probably still held, and
// otherwise rejoins through BeginJoin.
void QrxMultiplayerSession::ExecutePendingRecovery() {
    // Cleared first so that one due time fires once; another attempt needs a new call to schedule
    // it.
    in->nextRecoveryAt = Internals::Never;
    if (!IsJoined()) return;
    const double now = Time::Real();
    // Taken as seconds, with 10 standing in until the server configuration has arrived. The floor
    // of 1 below keeps a zero or negative limit from making every response look stale.
    const int offlineAfter =
        in->serverConfig && in->serverConfig->Limits ? in->serverConfig->Limits->OfflineAfter : 10;
    const bool fresh = now - in->lastRuntimeResponseAt < std::max(1, offlineAfter);
    const bool retry = in->pendingRecoveryAction == RelayRecoveryAction::Retry ||
                       in->pendingRecoveryAction == RelayRecoveryAction::Backoff;
    // Resuming without a join needs all four conditions. A last response 4 s ago with a limit of
    // 10 qualifies for Retry or Backoff, but not for Rejoin or Reauthenticate.
    if (!in->recoveringSession && !relayClient->UsesWebSocket() && fresh && retry) {
        SetState(MultiplayerSessionState::Online);
        // Makes sampling and sending due at once instead of waiting for times set before the
        // failure.
        in->nextSampleAt = in->nextSendAt = now;
        return;
    }
    // Exact mode without creation keeps a rejoin from landing in another room or making a new one
    // under the same code. The password comes from the player's own last join.
    RoomJoinOptions options{.RoomCode = in->recoveryRoom,
                            .Password = in->lastJoinOptions ? in->lastJoinOptions->Password : "",
                            .JoinMode = RoomJoinMode::Exact,
                            .CreateIfMissing = false,
                            .MaxPlayers = RoomCapacity()};
    // With no room saved there is nothing to return to, so the player's original request is
    // repeated whole.
    if (in->recoveryRoom.empty() && in->lastJoinOptions) options = *in->lastJoinOptions;
    BeginJoin(options, true);
}

// Fraction of an interval already elapsed: 20 ms left of 50 ms gives 0.6. An overdue time gives 1,
// more time left than the interval gives 0, and so do unusable inputs.
float QrxMultiplayerSession::CalculateScheduleProgress01(double intervalMs, double remainingMs) {
    if (!std::isfinite(intervalMs) || intervalMs <= 0 || !std::isfinite(remainingMs)) return 0;
    return static_cast<float>(1.0 - std::min(1.0, std::max(0.0, remainingMs) / intervalMs));
}

MultiplayerDiagnosticsSnapshot QrxMultiplayerSession::GetDiagnosticsSnapshot() const {
    const Internals& d = *in;
    // Both clocks are read once, so all ages and countdowns in the result refer to the same
    // moment.
    const double now = Time::Real();
    const std::uint32_t net = QrxNetworkTime::NowMs();
    const auto sinceMs = [now](double then) {
        return static_cast<float>(std::max(0.0, (now - then) * 1000.0));
    };
    const auto untilMs = [now](double then) {
        return static_cast<float>(std::max(0.0, (then - now) * 1000.0));
    };
    MultiplayerDiagnosticsSnapshot f;
    if (d.fixedNetworkClock.IsInitialized())
        f.FixedNetworkClockOffsetMs = SnapshotTimeline::Delta(d.fixedNetworkClock.TimeMs(), net);
    f.FixedNetworkClockClampCount = d.fixedNetworkClock.ClampCount();
    f.FixedNetworkClockReanchorCount = d.fixedNetworkClock.ReanchorCount();
    f.TickMs = TickMs();
    // Raised to at least 1 because the next line divides by it: a 100 ms tick with 2 ticks per
    // send gives 50 ms samples.
    f.TicksPerSend = std::max(1, TicksPerSend());
    f.SampleIntervalMs = static_cast<float>(f.TickMs) / f.TicksPerSend;
    f.NextSampleInMs = untilMs(d.nextSampleAt);
    f.NextSendInMs = untilMs(d.nextSendAt);
    f.SampleTickProgress01 = CalculateScheduleProgress01(f.SampleIntervalMs, f.NextSampleInMs);
    f.SendTickProgress01 = CalculateScheduleProgress01(f.TickMs, f.NextSendInMs);
    f.PendingLocalSamples = static_cast<int>(d.pendingMotion.size());
    f.ClientRequestSequence = d.clientRequestSequence;
    f.LastAcknowledgedSequence = d.lastAcknowledgedSequence;
    // Requests sent but not yet acknowledged: sequence 42 with 39 acknowledged gives 3.
    f.RequestSequenceLead = std::max(0, d.clientRequestSequence - d.lastAcknowledgedSequence);
    f.RoomRevision = d.knownRoomRevision;
    f.RequestInFlight = relayClient && relayClient->HotRequestInFlight();
    f.RequestInFlightAgeMs = f.RequestInFlight ? sinceMs(d.currentRequestStartedAt) : 0.0f;
    f.RequestRoundTripMs = lastRequestRoundTripMs;
    f.AverageRequestRoundTripMs = d.averageRequestRoundTripMs;
    f.MaximumRequestRoundTripMs = d.maximumRequestRoundTripMs;
    f.HasReceivedRuntimeResponse = d.hasReceivedRuntimeResponse;
    // Before the first response the age runs from the start of diagnostics, so a relay that never
    // answers shows up as growing silence.
    f.TimeSinceLastResponseMs = sinceMs(
        d.hasReceivedRuntimeResponse ? d.lastRuntimeResponseAt : d.networkDiagnosticsStartedAt);
    f.LastResponseIntervalMs = d.lastResponseIntervalMs;
    f.AverageResponseIntervalMs = d.averageResponseIntervalMs;
    f.MaximumResponseIntervalMs = d.maximumResponseIntervalMs;
    f.LastTransportDurationMs = d.lastTransportDurationMs;
    f.MaximumTransportDurationMs = d.maximumTransportDurationMs;
    f.LastSnapshotParseMs = d.lastSnapshotParseMs;
    f.MaximumSnapshotParseMs = d.maximumSnapshotParseMs;
    f.LastSnapshotApplyMs = d.lastSnapshotApplyMs;
    f.MaximumSnapshotApplyMs = d.maximumSnapshotApplyMs;
    f.RecentSnapshotProcessingMs = d.recentSnapshotProcessingMs;
    // The Recent flags hold for a short window after the event, 2 seconds for stalls and skipped
    // sends and 5 for failed requests, so that a single event stays visible.
    f.RecentSnapshotProcessingStall = now - d.lastSnapshotProcessingStallAt <= 2.0;
    f.RuntimeRequestsSent = d.runtimeRequestsSent;
    f.RuntimeResponsesReceived = d.runtimeResponsesReceived;
    f.RuntimeRequestFailures = d.runtimeRequestFailures;
    f.SkippedSendTicks = d.skippedSendTicks;
    f.SkippedSendTicksSinceLastResponse = d.skippedSendTicksSinceLastResponse;
    f.LastResponseSkippedSendTicks = d.lastResponseSkippedSendTicks;
    f.RecentSkippedSendTicks = now - d.lastSkippedSendAt <= 2.0 ? d.recentSkippedSendTicks : 0;
    f.LastMainThreadScheduleDelayMs = d.lastMainThreadScheduleDelayMs;
    f.MaximumMainThreadScheduleDelayMs = d.maximumMainThreadScheduleDelayMs;
    f.RecentRequestFailure = now - d.lastRuntimeFailureAt <= 5.0;
    f.RecentMainThreadStall = now - d.lastMainThreadStallAt <= 2.0;
    f.SnapshotBytes = lastSnapshotBytes;
    f.ConfiguredMaximumExtrapolationMs = Config().MaximumExtrapolationMs;
    // Must come before Evaluate, which judges the figures already filled into f.
    AddRemotePlayerFigures(f, net);
    f.CollisionBoundsCalculations = QrxRemoteColliderController::LastBoundsCalculationCount();
    f.VehiclePoolHits = QrxRemoteVehicle::PoolHits();
    f.VehiclePoolMisses = QrxRemoteVehicle::PoolMisses();
    f.LastErrorCode = lastErrorCode;
    NetworkLagReason reasons = NetworkLagReason::None;
    f.NetworkHealth = NetworkHealthPolicy::Evaluate(f, reasons);
    f.LagReasons = reasons;
    return f;
}

// Adds the figures of spawned remote cars into f: sums first, divided into averages at the end,
// with minimum, maximum and count fields updated along the way.
void QrxMultiplayerSession::AddRemotePlayerFigures(MultiplayerDiagnosticsSnapshot& f,
                                                   std::uint32_t net) const {
    int spawned = 0;
    bool anyAhead = false;
    for (const Ref<QrxRemoteVehicle>& entry : in->activeRemotePlayers) {
        const QrxRemoteVehicle* player = entry.Get();
        if (!player || !player->IsSpawned()) continue;
        ++spawned;
        f.AverageBufferDelayMs += player->BufferDelayMs();
        f.AverageTargetBufferDelayMs += player->TargetBufferDelayMs();
        f.AveragePlaybackSpeed += player->PlaybackSpeed();
        f.AverageJitterMs += player->JitterMs();
        f.PlaybackRebaseCount += player->PlaybackRebaseCount();
        if (player->IsExtrapolating()) {
            ++f.ExtrapolatingPlayers;
            f.MaximumExtrapolationMs =
                std::max(f.MaximumExtrapolationMs, player->ExtrapolationMs());
        }
        const int ahead = player->BufferedAheadMs(),
                  aheadSamples = player->BufferedAheadSampleCount();
        // The first spawned car seeds both minimums. Comparing it with the field's starting value
        // instead could report a buffer that no car has.
        f.MinimumBufferedAheadMs = anyAhead ? std::min(f.MinimumBufferedAheadMs, ahead) : ahead;
        f.MinimumBufferedAheadSampleCount =
            anyAhead ? std::min(f.MinimumBufferedAheadSampleCount, aheadSamples) : aheadSamples;
        anyAhead = true;
        if (player->HasReceivedMotionSample()) {
            // The zero in the list keeps an arrival stamped after net from giving a negative age.
            f.MaximumRemoteMotionAgeMs =
                std::max({f.MaximumRemoteMotionAgeMs, 0,
                          SnapshotTimeline::Delta(net, player->LastNewMotionArrivalMs())});
        }
        f.MissingRemoteMotionSamples += player->MissingMotionSampleCount();
        // Counts cars whose last gap arrived within 2000 ms of net, not the number of gaps.
        if (player->HasRecordedMotionGap() &&
            SnapshotTimeline::Delta(net, player->LastMotionGapArrivalMs()) <= 2000)
            ++f.RecentMotionGapPlayers;
        f.MaximumCorrectionErrorMeters =
            std::max(f.MaximumCorrectionErrorMeters, player->CorrectionErrorMeters());
        switch (player->CollisionState()) {
            case VehicleCollisionState::Ghost: ++f.GhostPlayers; break;
            case VehicleCollisionState::Arming: ++f.ArmingPlayers; break;
            case VehicleCollisionState::Solid: ++f.SolidPlayers; break;
        }
        switch (player->SimulationTier()) {
            case RemoteSimulationTier::FullPhysics: ++f.FullPhysicsPlayers; break;
            case RemoteSimulationTier::SmoothKinematic: ++f.SmoothKinematicPlayers; break;
            case RemoteSimulationTier::CoarseKinematic: ++f.CoarseKinematicPlayers; break;
            case RemoteSimulationTier::PacketOnly: ++f.PacketOnlyPlayers; break;
        }
    }
    // Avoids dividing by zero and leaves the averages at their starting values. With two cars
    // buffering 80 and 120 ms, the division below gives 100.
    if (spawned == 0) return;
    f.AverageBufferDelayMs /= spawned;
    f.AverageTargetBufferDelayMs /= spawned;
    f.AveragePlaybackSpeed /= spawned;
    f.AverageJitterMs /= spawned;
}

}  // namespace QRX::Multiplayer
