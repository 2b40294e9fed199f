/*
 * Samples the local car, packs the samples with the profile and room state, and sends them through
 * the relay client. TickNetwork runs separate schedules for sampling, sending and heartbeats, and
 * starts no upload while a hot request is in flight. TrySendOnlineState builds the upload and
 * hands the reply to HandleRuntimeUpdate. The profile either rides in the upload or, when static
 * profiles are enabled, goes out through its own write with its own retry times. Both ways share
 * the cache and dirty flags kept by TryRefreshCachedProfile.
 */
#include <algorithm>
#include <cmath>

#include "appearance/scratches/vehicle_paint_scratches.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "online/relay/network_time.h"
#include "online/session/motion_capture.h"
#include "online/session/session_internals.h"
#include "player_data/public_profile_payload.h"
#include "vehicle_views/on_foot/access_controller.h"
#include "wire/motion/motion_packet_codec.h"
#include "wire/room/online_data.h"

// The network tick: the local car is sampled a few times a tick and the samples go up once a
// tick, with the profile when the relay keeps none and with the room's shared state.

namespace QRX::Multiplayer {

using namespace engine;
using UserData::PublicProfilePayloadBuilder;

namespace {

// Shortest gap between profile writes when only the scratches have changed.
constexpr double ScratchProfileWriteIntervalSeconds = 1.5;
constexpr int DefaultOnlineDataLimit = 8192;

bool IsOnlineOrLoading(MultiplayerSessionState state) {
    return state == MultiplayerSessionState::LoadingScene ||
           state == MultiplayerSessionState::Online;
}

// Zero is left out of the cycle: after 0xFFFFFFFF comes 1.
std::uint32_t NextMotionSequence(std::uint32_t sequence) {
    return sequence == 0xFFFFFFFFu ? 1u : sequence + 1u;
}

}  // namespace

// With the room's map active and a local car found, this samples, sends and returns. Otherwise it
// falls through to a heartbeat, which is an upload without a vehicle.
void QrxMultiplayerSession::TickNetwork(double now) {
    if (!IsOnlineOrLoading(state)) return;
    if (Scenes::Active().Name() == CurrentMapScene()) {
        Car* car = TryResolveLocalVehicle();
        TryPublishProfileWhileJoined(now);
        if (car) {
            if (now >= in->nextSampleAt) {
                RecordMainThreadScheduleDelay(now, in->nextSampleAt);
                // Samples pile up while sends are skipped, so the oldest make way. With a limit of
                // 4 and four pending, one is dropped and the new one makes four again.
                const int limit = std::clamp(TicksPerSend(), 1, 8);
                while (static_cast<int>(in->pendingMotion.size()) >= limit)
                    in->pendingMotion.erase(in->pendingMotion.begin());
                in->motionSequence = NextMotionSequence(in->motionSequence);
                VehicleMotionSample sample =
                    QrxVehicleMotionCapture::Capture(static_cast<std::int32_t>(in->motionSequence),
                                                     car, in->forceTeleportOnNextSample);
                Tarmavion::VehicleAccessController* access =
                    Tarmavion::VehicleAccessController::Instance();
                // The character is added only when the access controller owns this very car.
                if (access && access->ActiveAndEnabled() && access->OwnedVehicle() == car)
                    sample.Character = access->CaptureCharacter();
                in->pendingMotion.push_back(sample);
                // Counted from now and not from the missed time, so a late frame is not followed
                // by a burst. A tick of 100 ms with 4 samples per send gives 25 ms; the lower
                // bound of 1 prevents a division by zero.
                in->nextSampleAt = now + TickMs() / 1000.0 / std::max(1, TicksPerSend());
            }
            if (now >= in->nextSendAt) {
                RecordMainThreadScheduleDelay(now, in->nextSendAt);
                // With a request still open the tick is only counted. The samples stay pending for
                // the next send.
                if (relayClient->HotRequestInFlight())
                    RecordSkippedSendTick(now);
                else
                    TrySendOnlineState(true);
                in->nextSendAt = now + TickMs() / 1000.0;
            }
            return;
        }
    } else {
        // Profile writes go on while another scene is active, so the profile need not wait for the
        // map.
        TryPublishProfileWhileJoined(now);
    }
    if (now < in->nextHeartbeatAt) return;
    RecordMainThreadScheduleDelay(now, in->nextHeartbeatAt);
    // A heartbeat reports no vehicle, so samples left from an earlier car must not go out with a
    // later upload.
    in->pendingMotion.clear();
    if (relayClient->HotRequestInFlight())
        RecordSkippedSendTick(now);
    else
        TrySendOnlineState(false);
    in->nextHeartbeatAt =
        now + (relayClient->UsesWebSocket() ? TickMs() / 1000.0 : Config().LoadingHeartbeatSeconds);
}

// The default holds until the server configuration states its limits. The reference is bound to a
// temporary optional, whose life it extends to the end of the method.
int QrxMultiplayerSession::OnlineDataLimit() const {
    const auto& limits = in->serverConfig ? in->serverConfig->Limits : std::nullopt;
    return limits ? limits->MaxOnlineDataBytes : DefaultOnlineDataLimit;
}

// Builds and sends one upload. The size check comes before the counters move, so a line that is
// too large uses up no sequence number.
void QrxMultiplayerSession::TrySendOnlineState(bool vehiclePresent) {
    if (!IsJoined() || relayClient->HotRequestInFlight()) return;
    // In this mode each upload carries the profile, so it has to be current before the line is
    // composed. A failure here puts the session into error handling instead of sending.
    if (!in->staticPlayerProfilesEnabled) {
        RelayError failure;
        if (!TryRefreshCachedProfile(failure)) return SetError(&failure);
    }
    // A view into pendingMotion, not a copy: the samples must be encoded before that list is
    // changed or cleared.
    std::span<const VehicleMotionSample> samples;
    if (vehiclePresent) {
        // The mark goes on the oldest sample, which may have been captured before the teleport was
        // asked for.
        if (!in->pendingMotion.empty() && in->forceTeleportOnNextSample)
            in->pendingMotion.front().IsTeleport = true;
        samples = in->pendingMotion;
    }
    const std::string motion =
        MotionPacketCodec::Encode(samples, vehiclePresent, CanSendWheelSuspension());
    const std::string line = QrxOnlineDataComposer::Compose(
        in->staticPlayerProfilesEnabled ? std::string_view() : in->cachedProfile, motion,
        in->roomStateEnabled ? std::string_view(in->pendingRoomState) : std::string_view());
    if (static_cast<int>(line.size()) > OnlineDataLimit()) {
        return SetError("PayloadTooLarge",
                        "The selected vehicle profile is too large for multiplayer.");
    }

    ++in->sentPacketCount;
    const int sequence = in->clientRequestSequence;
    // Restarts at 1 rather than overflowing: 2147483646 is followed by 2147483647, and that by 1.
    // A negative value also leads to 1.
    in->clientRequestSequence = sequence >= 0 && sequence <= 2147483646 ? sequence + 1 : 1;
    const int interval = Config().FullSnapshotIntervalPackets;
    // Asks for a full snapshot on demand, while no room revision is known, and on every
    // interval-th packet: with an interval of 20, packets 20, 40 and so on. An interval of 0 turns
    // the cycle off and is tested before the remainder is taken.
    const bool full = in->forceFullSnapshot || in->knownRoomRevision <= 0 ||
                      (interval > 0 && in->sentPacketCount % interval == 0);

    const double startedAt = Time::Real();
    const RelayUpload upload{line, in->clientRequestSequence, in->knownRoomRevision, full};
    const bool sent = relayClient->UpdateUserOnline(
        Seat(), upload, Identity(),
        [this](const RelayRuntimeUpdateResponse& update) { HandleRuntimeUpdate(update); },
        [this](const RelayError& error) { HandleRuntimeError(error); });
    // When the client does not take the upload, the samples and the teleport flag stay for the
    // next attempt.
    if (!sent) return;
    in->currentRequestStartedAt = startedAt;
    ++in->runtimeRequestsSent;
    // Notes the first upload that carried the pending room state. That state is not cleared here,
    // so later uploads may repeat it, but the noted number stays while it is not 0.
    if (!in->pendingRoomState.empty() && in->roomStateEnabled && in->mapWriteSentSequence == 0)
        in->mapWriteSentSequence = in->clientRequestSequence;
    // The flag falls only once an upload with motion has gone out; a heartbeat leaves it raised.
    if (vehiclePresent && !in->pendingMotion.empty()) in->forceTeleportOnNextSample = false;
    in->pendingMotion.clear();
}

// One upload serves the whole room, so a single remote player without support, or with an empty
// reference, turns suspension data off. With nobody else in the table it is off as well.
bool QrxMultiplayerSession::CanSendWheelSuspension() const {
    if (credentials.UserId <= 0) return false;
    bool anyone = false;
    for (const auto& [userId, player] : in->remotePlayers) {
        if (userId == credentials.UserId) continue;
        if (!player || !player->SupportsWheelSuspension()) return false;
        anyone = true;
    }
    return anyone;
}

// Rebuilds the cached profile only when something is dirty or nothing is cached. The dirty flags
// fall last, so a failed build leaves them raised and the next call tries again.
bool QrxMultiplayerSession::TryRefreshCachedProfile(RelayError& error) {
    if (!in->profileDirty && !in->scratchProfileDirty && !in->cachedProfileJson.empty())
        return true;
    try {
        UserData::RelayPublicProfilePayload payload =
            PublicProfilePayloadBuilder::BuildPayload(in->temporaryVehicleIndex);
        std::string json = PublicProfilePayloadBuilder::ToJson(payload);
        // Scratches are added only when the profile has its own write, and not when it rides in
        // each upload.
        if (in->staticPlayerProfilesEnabled) AddScratchSnapshot(payload, json);
        std::string encoded;
        if (in->staticPlayerProfilesEnabled) {
            int byteCount = 0;
            if (!PlayerProfileProtocol::TryEncodeUtf8(json, in->maximumPlayerProfileBytes, encoded,
                                                      byteCount)) {
                error = ProtocolError("PlayerProfileTooLarge",
                                      "The selected vehicle profile exceeds the multiplayer "
                                      "service profile limit.");
                return false;
            }
        }
        // The three cached forms are replaced only after encoding has succeeded, so an oversized
        // profile leaves the previous ones in place.
        in->cachedProfileJson = json;
        in->cachedProfile = PublicProfilePayloadBuilder::ToRelayProfileString(payload);
        in->cachedEncodedProfile = encoded;
    } catch (const std::exception&) {
        error = ProtocolError("InvalidPlayerProfile",
                              "The local vehicle profile could not be serialized for multiplayer.");
        return false;
    }
    in->profileDirty = false;
    in->scratchProfileDirty = false;
    return true;
}

void QrxMultiplayerSession::AddScratchSnapshot(UserData::RelayPublicProfilePayload& payload,
                                               std::string& json) {
    Tarmavion::VehiclePaintScratches* scratches = in->localPaintScratches.Get();
    if (!scratches) return;
    // What the scratches may take of the relay's limit, with the text of their own field.
    constexpr int FieldBytes = static_cast<int>(std::string_view(R"(,"scratches":"")").size());
    // The field text is 15 bytes, so with a limit of 4096 and 3000 bytes of JSON the scratches may
    // take 1081. When no snapshot comes back, the profile is kept without them.
    const int budget = in->maximumPlayerProfileBytes - static_cast<int>(json.size()) - FieldBytes;
    const std::optional<std::string> snapshot = scratches->EncodeSnapshot(budget);
    if (!snapshot || snapshot->empty()) return;
    payload.scratchSnapshot = *snapshot;
    json = PublicProfilePayloadBuilder::ToJson(payload);
}

// Sends the profile by itself, one write at a time, and only when its encoded form differs from
// the last one published. A change of the scratches alone waits for its interval, while any other
// profile change may go at once.
void QrxMultiplayerSession::TryPublishProfileWhileJoined(double now) {
    if (!in->staticPlayerProfilesEnabled || !IsJoined() || in->profileWriteInFlight ||
        now < in->nextProfileWriteAt)
        return;
    if (in->scratchProfileDirty && !in->profileDirty && now < in->nextScratchProfileWriteAt) return;
    RelayError failure;
    if (!TryRefreshCachedProfile(failure)) {
        lastErrorCode = failure.Code.empty() ? "InvalidPlayerProfile" : failure.Code;
        // Holds off the next attempt for 5 seconds; otherwise the same error would be raised again
        // on each tick.
        in->nextProfileWriteAt = now + 5.0;
        const std::string& text = failure.ToString();
        ErrorReceived.Raise(text.empty() ? std::string("The local multiplayer profile is invalid.")
                                         : text);
        return;
    }
    if (in->cachedEncodedProfile == in->lastPublishedProfile) return;

    // The reply may arrive after the player has changed rooms, so the callbacks get copies of
    // these values to compare with the session as it is then.
    const int operation = operationVersion;
    const std::string room = currentRoom, generation = roomGeneration, sync = syncSession;
    const std::string sent = in->cachedEncodedProfile;
    in->profileWriteInFlight = true;
    in->nextScratchProfileWriteAt = now + ScratchProfileWriteIntervalSeconds;
    relayClient->SetPlayerProfile(
        credentials, PlayerProfileProtocol::WireVersion, sent,
        [=, this](const RelaySetPlayerProfileResponse& reply) {
            // Cleared before the checks, since a reply that no longer matters must still release
            // the next write.
            in->profileWriteInFlight = false;
            if (!IsCurrentOperation(operation) || !IsJoined() || currentRoom != room ||
                syncSession != sync)
                return;
            // Records what was sent and not the cache, which may have changed meanwhile. The next
            // call then sees the difference and writes again.
            in->lastPublishedProfile = sent;
            in->profileWriteFailures = 0;
            in->nextProfileWriteAt = 0;
            // The room has moved to another generation since the write began, so a partial
            // snapshot would no longer fit the table.
            if (!reply.Generation.empty() && reply.Generation != generation)
                in->forceFullSnapshot = true;
        },
        [=, this](const RelayError& error) {
            in->profileWriteInFlight = false;
            if (!IsCurrentOperation(operation) || !IsJoined()) return;
            lastErrorCode = error.Code.empty() ? "PlayerProfileWriteFailed" : error.Code;
            // These two concern the whole session, so they go to its error handling and are not
            // counted as failed profile writes.
            if (error.Recovery == RelayRecoveryAction::Reauthenticate ||
                error.Recovery == RelayRecoveryAction::Rejoin)
                return HandleRuntimeError(error);
            ++in->profileWriteFailures;
            const bool retryable = error.Recovery == RelayRecoveryAction::Retry ||
                                   error.Recovery == RelayRecoveryAction::Backoff ||
                                   error.IsTransportError;
            if (!retryable) {
                // Sending the same profile again would not help, so the time check at the top of
                // the method holds further writes back.
                in->nextProfileWriteAt = Internals::Never;
            } else {
                // Doubles with each failure in a row: 0.5, 1, 2 and 4 seconds, up to the
                // configured maximum. The relay's own delay wins when longer, so 3000 ms after a
                // second failure means 3 seconds and not 1.
                const double backoff =
                    std::min(static_cast<double>(Config().ReconnectMaximumBackoffSeconds),
                             0.5 * std::pow(2.0, in->profileWriteFailures - 1));
                in->nextProfileWriteAt =
                    Time::Real() + std::max(backoff, std::max(0, error.RetryAfterMs) / 1000.0);
            }
            const std::string& text = error.ToString();
            ErrorReceived.Raise(text.empty() ? std::string("The multiplayer profile update failed.")
                                             : text);
        });
}

// Makes sampling, sending, the heartbeat and the periodic checks due at once, so the next tick
// acts without waiting out an old interval.
void QrxMultiplayerSession::ResetNetworkSchedule() {
    const double now = Time::Real();
    in->nextSampleAt = in->nextSendAt = in->nextHeartbeatAt = now;
    in->nextCollisionCheckAt = in->nextRemoteLodCheckAt = now;
    in->fixedNetworkClock.Anchor(QrxNetworkTime::NowMs());
}

// Clearing the response flag and counter lets the averages start from their first sample again,
// and keeps the pause before the reset from counting as an interval.
void QrxMultiplayerSession::ResetNetworkDiagnostics() {
    Internals& d = *in;
    const double now = Time::Real();
    d.networkDiagnosticsStartedAt = d.lastRuntimeResponseAt = d.currentRequestStartedAt = now;
    // Set far back rather than to now, so that no stall or failure seems to have just happened.
    d.lastRuntimeFailureAt = d.lastSnapshotProcessingStallAt = Internals::LongAgo;
    d.lastSkippedSendAt = d.lastMainThreadStallAt = Internals::LongAgo;
    d.hasReceivedRuntimeResponse = false;
    lastRequestRoundTripMs = 0;
    lastSnapshotBytes = 0;
    d.runtimeRequestsSent = d.runtimeResponsesReceived = d.runtimeRequestFailures = 0;
    d.skippedSendTicks = d.skippedSendTicksSinceLastResponse = 0;
    d.lastResponseSkippedSendTicks = d.recentSkippedSendTicks = 0;
    d.averageRequestRoundTripMs = d.maximumRequestRoundTripMs = 0;
    d.lastResponseIntervalMs = d.averageResponseIntervalMs = d.maximumResponseIntervalMs = 0;
    d.lastTransportDurationMs = d.maximumTransportDurationMs = 0;
    d.lastSnapshotParseMs = d.maximumSnapshotParseMs = 0;
    d.lastSnapshotApplyMs = d.maximumSnapshotApplyMs = d.recentSnapshotProcessingMs = 0;
    d.lastMainThreadScheduleDelayMs = d.maximumMainThreadScheduleDelayMs = 0;
}

// Measures how late a scheduled step runs. An early call counts as 0, and more than 50 ms is noted
// as a stall: due at 10.00 s and run at 10.08 s gives 80 ms.
void QrxMultiplayerSession::RecordMainThreadScheduleDelay(double now, double scheduledAt) {
    const float delay = static_cast<float>(std::max(0.0, (now - scheduledAt) * 1000.0));
    in->lastMainThreadScheduleDelayMs = delay;
    in->maximumMainThreadScheduleDelayMs = std::max(in->maximumMainThreadScheduleDelayMs, delay);
    if (delay > 50.0f) in->lastMainThreadStallAt = now;
}

// Remembers the longest run of skipped ticks without a response. Three skips give 3; after a
// response, one more skip within 2 seconds of the last still leaves 3, while a later one starts
// over at 1.
void QrxMultiplayerSession::RecordSkippedSendTick(double now) {
    if (now - in->lastSkippedSendAt > 2.0) in->recentSkippedSendTicks = 0;
    in->lastSkippedSendAt = now;
    ++in->skippedSendTicks;
    ++in->skippedSendTicksSinceLastResponse;
    in->recentSkippedSendTicks =
        std::max(in->recentSkippedSendTicks, in->skippedSendTicksSinceLastResponse);
}

}  // namespace QRX::Multiplayer
