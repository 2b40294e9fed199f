#include <algorithm>
#include <cmath>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "online/relay/network_time.h"
#include "online/session/session_internals.h"

// Interruptions: a pause, a stalled frame, a dropped socket or a refused session keep the seat,
// hold the other cars still and, after a back-off, resume uploading or rejoin the same room.

namespace QRX::Multiplayer {

using namespace engine;

namespace {

constexpr int MaximumCountedAttempts = 16;
constexpr double ResumeDelaySeconds = 0.1;

}  // namespace

bool QrxMultiplayerSession::CanRecoverSession() const {
    return !in->shuttingDown && IsJoined() && state != MultiplayerSessionState::Offline &&
           state != MultiplayerSessionState::Leaving && state != MultiplayerSessionState::Error;
}

bool QrxMultiplayerSession::ObserveExecution(double now) {
    const double previous = in->lastExecutionAt;
    const bool gap = std::isfinite(previous) && QrxRelayClient::HasExecutionGap(previous, now);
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
    in->lastExecutionAt = Time::Real();
    if (!CanRecoverSession() || wasPaused == paused) return;
    if (paused) {
        InvalidateInterruptedSession();
        in->nextRecoveryAt = Internals::Never;
    } else if (in->recoveringSession) {
        in->nextRecoveryAt = Time::Real() + ResumeDelaySeconds;
    }
}

void QrxMultiplayerSession::InvalidateInterruptedSession() {
    BeginOperation(true);
    in->recoveringSession = true;
    in->recoveryRoom = currentRoom;
    in->pendingRecoveryAction = RelayRecoveryAction::Reauthenticate;
    in->knownRoomRevision = 0;
    in->pendingMotion.clear();
    in->forceFullSnapshot = true;
    in->forceTeleportOnNextSample = true;
    in->fixedNetworkClock.Reset();
    ResetConnectionQuality();
    MarkRemotePlayersStale();
    SetState(MultiplayerSessionState::Reconnecting);
}

void QrxMultiplayerSession::HandleRuntimeError(const RelayError& error) {
    if (!CanRecoverSession()) return;
    if (error.Code == "InvalidSnapshot") {
        in->forceFullSnapshot = true;
        return;
    }
    const double now = Time::Real();
    lastRequestRoundTripMs =
        static_cast<float>(std::max(0.0, (now - in->currentRequestStartedAt) * 1000.0));
    ++in->runtimeRequestFailures;
    in->lastRuntimeFailureAt = now;
    lastErrorCode = error.Code.empty() ? "Unknown" : error.Code;
    MarkRemotePlayersStale();
    RelayRecoveryAction action = error.Recovery;
    if (action == RelayRecoveryAction::Stop) {
        if (!error.IsTransportError) return SetError(&error);
        action = RelayRecoveryAction::Retry;
    }
    ScheduleRecovery(action, error.RetryAfterMs);
}

void QrxMultiplayerSession::ScheduleRecovery(RelayRecoveryAction action, int retryAfterMs) {
    if (!CanRecoverSession()) return;
    SetState(MultiplayerSessionState::Reconnecting);
    using enum RelayRecoveryAction;
    const bool rejoin =
        action == Reauthenticate || action == Rejoin || relayClient->UsesWebSocket();
    in->recoveringSession = in->recoveringSession || rejoin;
    in->pendingRecoveryAction = in->recoveringSession ? Reauthenticate : action;
    in->recoveryAttempt = std::min(in->recoveryAttempt, MaximumCountedAttempts - 1) + 1;

    const double most = Config().ReconnectMaximumBackoffSeconds;
    const double backoff = std::min(most, 0.5 * std::pow(2.0, in->recoveryAttempt - 1));
    const double hint = std::max(0, retryAfterMs) / 1000.0;
    const double jitter = Rng().Range(0.0f, 0.25f);
    const double delay = std::min(most, std::max(backoff, hint) + jitter);
    in->nextRecoveryAt = in->applicationPaused ? Internals::Never : Time::Real() + delay;
    in->forceTeleportOnNextSample = true;
    in->pendingMotion.clear();
    ResetConnectionQuality();
}

void QrxMultiplayerSession::ExecutePendingRecovery() {
    in->nextRecoveryAt = Internals::Never;
    if (!IsJoined()) return;
    const double now = Time::Real();
    const int offlineAfter =
        in->serverConfig && in->serverConfig->Limits ? in->serverConfig->Limits->OfflineAfter : 10;
    const bool fresh = now - in->lastRuntimeResponseAt < std::max(1, offlineAfter);
    const bool retry = in->pendingRecoveryAction == RelayRecoveryAction::Retry ||
                       in->pendingRecoveryAction == RelayRecoveryAction::Backoff;
    if (!in->recoveringSession && !relayClient->UsesWebSocket() && fresh && retry) {
        SetState(MultiplayerSessionState::Online);
        in->nextSampleAt = in->nextSendAt = now;
        return;
    }
    RoomJoinOptions options{.RoomCode = in->recoveryRoom,
                            .Password = in->lastJoinOptions ? in->lastJoinOptions->Password : "",
                            .JoinMode = RoomJoinMode::Exact,
                            .CreateIfMissing = false,
                            .MaxPlayers = RoomCapacity()};
    if (in->recoveryRoom.empty() && in->lastJoinOptions) options = *in->lastJoinOptions;
    BeginJoin(options, true);
}

MultiplayerDiagnosticsSnapshot QrxMultiplayerSession::GetDiagnosticsSnapshot() const {
    const Internals& d = *in;
    const double now = Time::Real();
    MultiplayerDiagnosticsSnapshot figures;
    figures.TickMs = TickMs();
    figures.HasReceivedRuntimeResponse = d.hasReceivedRuntimeResponse;
    const double since =
        d.hasReceivedRuntimeResponse ? d.lastRuntimeResponseAt : d.networkDiagnosticsStartedAt;
    figures.TimeSinceLastResponseMs = static_cast<float>(std::max(0.0, (now - since) * 1000.0));
    figures.RequestInFlightAgeMs =
        relayClient && relayClient->HotRequestInFlight()
            ? static_cast<float>(std::max(0.0, (now - d.currentRequestStartedAt) * 1000.0))
            : 0.0f;
    figures.RequestRoundTripMs = lastRequestRoundTripMs;
    figures.AverageRequestRoundTripMs = d.averageRequestRoundTripMs;
    figures.RecentRequestFailure = now - d.lastRuntimeFailureAt <= 5.0;
    figures.SkippedSendTicksSinceLastResponse = d.skippedSendTicksSinceLastResponse;
    figures.LastResponseSkippedSendTicks = d.lastResponseSkippedSendTicks;
    figures.RecentSkippedSendTicks =
        now - d.lastSkippedSendAt <= 2.0 ? d.recentSkippedSendTicks : 0;
    figures.ConfiguredMaximumExtrapolationMs = Config().MaximumExtrapolationMs;
    figures.RecentMainThreadStall = now - d.lastMainThreadStallAt <= 2.0;
    figures.LastMainThreadScheduleDelayMs = d.lastMainThreadScheduleDelayMs;
    figures.RecentSnapshotProcessingStall = now - d.lastSnapshotProcessingStallAt <= 2.0;
    figures.RecentSnapshotProcessingMs = d.recentSnapshotProcessingMs;
    figures.LastSnapshotParseMs = d.lastSnapshotParseMs;
    figures.LastSnapshotApplyMs = d.lastSnapshotApplyMs;
    NetworkLagReason reasons = NetworkLagReason::None;
    figures.NetworkHealth = NetworkHealthPolicy::Evaluate(figures, reasons);
    figures.LagReasons = reasons;
    return figures;
}

}  // namespace QRX::Multiplayer
