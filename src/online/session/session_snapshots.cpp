/*
 * Judges each relay response, applies the snapshots that pass and ticks the vehicles of the other
 * players. HandleRuntimeUpdate is the way in: it records timings, drops stale or foreign packets,
 * then validates and applies. The acknowledged sequence and the room revision move forward only
 * after a successful apply, while a rejected snapshot makes the next upload ask for a full one.
 * remotePlayers finds a vehicle by user id and activeRemotePlayers is the flat list the loops
 * walk, so creation and removal must change both.
 */
#include <algorithm>

#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "online/relay/network_time.h"
#include "online/session/session_internals.h"
#include "vehicle_sim/car/car_controller.h"
#include "wire/remote/remote_policies.h"

// Room snapshots: which are applied, and how they keep the table of the other players.

namespace QRX::Multiplayer {

using namespace engine;

namespace {

float Milliseconds(double fromSeconds, double toSeconds) {
    return static_cast<float>((toSeconds - fromSeconds) * 1000.0);
}

// Moving average in which a new sample weighs a tenth: from 100, a sample of 200 gives 110. With
// no earlier observations the sample is taken whole, and a negative sample counts as 0.
float Average(float current, float sample, int observationsBefore) {
    sample = std::max(0.0f, sample);
    return observationsBefore <= 0 ? sample : current + (sample - current) * 0.1f;
}

// Adds up the text payloads only. Ids, revisions and framing are left out, so the figure is lower
// than what crossed the wire.
int EstimateSnapshotBytes(const RelaySnapshotPacket& packet) {
    std::size_t bytes = packet.RoomState.size() + packet.RoomConfig.size();
    for (const SnapshotPlayerState& row : packet.Players)
        bytes += row.Profile.size() + row.Motion.size();
    for (const SnapshotPlayerProfile& row : packet.Profiles) bytes += row.EncodedPayload.size();
    return static_cast<int>(bytes);
}

}  // namespace

// Timings are recorded before the packet is judged, so a response whose snapshot is dropped
// further down still counts in the averages and maxima.
void QrxMultiplayerSession::HandleRuntimeUpdate(const RelayRuntimeUpdateResponse& response) {
    if (in->recoveringSession || in->applicationPaused || state == MultiplayerSessionState::Error)
        return;
    Internals& d = *in;
    const double now = Time::Real();
    // Over a WebSocket the start time of the last request is not used: the player's ping stands
    // in, or 0 while there is none.
    lastRequestRoundTripMs = relayClient->UsesWebSocket()
                                 ? GetPlayerPingMs(credentials.UserId).value_or(0.0f)
                                 : Milliseconds(d.currentRequestStartedAt, now);
    // The counter still holds the number of earlier responses here, since it is raised further
    // down. The first response therefore sets the average by itself.
    d.averageRequestRoundTripMs =
        Average(d.averageRequestRoundTripMs, lastRequestRoundTripMs, d.runtimeResponsesReceived);
    d.maximumRequestRoundTripMs = std::max(d.maximumRequestRoundTripMs, lastRequestRoundTripMs);
    if (d.hasReceivedRuntimeResponse) {
        d.lastResponseIntervalMs = Milliseconds(d.lastRuntimeResponseAt, now);
        // The first response has no interval, hence one less: at the second response the counter
        // is 1, so 0 is passed and the first interval is taken whole.
        d.averageResponseIntervalMs = Average(d.averageResponseIntervalMs, d.lastResponseIntervalMs,
                                              d.runtimeResponsesReceived - 1);
        d.maximumResponseIntervalMs =
            std::max(d.maximumResponseIntervalMs, d.lastResponseIntervalMs);
    }
    d.lastRuntimeResponseAt = now;
    d.hasReceivedRuntimeResponse = true;
    ++d.runtimeResponsesReceived;
    // Read and zeroed in one step, so the next response reports only the ticks skipped after this
    // one.
    d.lastResponseSkippedSendTicks = std::exchange(d.skippedSendTicksSinceLastResponse, 0);
    d.lastTransportDurationMs = response.TransportDurationMs;
    d.maximumTransportDurationMs =
        std::max(d.maximumTransportDurationMs, d.lastTransportDurationMs);
    d.lastSnapshotParseMs = response.ParseDurationMs;
    d.maximumSnapshotParseMs = std::max(d.maximumSnapshotParseMs, d.lastSnapshotParseMs);
    // Without this, a response that leaves before applying would be charged with the apply time of
    // the previous one in the stall check below.
    d.lastSnapshotApplyMs = 0;
    RecordProcessingStall(now);
    if (!IsJoined()) return;

    const RelaySnapshotPacket& packet = response.Packet;
    // Sequences and revisions are compared only within one sync session, so a mismatch leads to a
    // rejoin before either is looked at.
    if (packet.ResetRequired || packet.SyncSession != syncSession)
        return ScheduleRecovery(RelayRecoveryAction::Rejoin, 0);
    // Only older answers are dropped: with 12 acknowledged, 11 is ignored and a second 12 goes on.
    if (packet.AcceptedSequence < d.lastAcknowledgedSequence) return;
    // A partial snapshot of another generation has no matching table to build on. A full one
    // passes, and ApplySnapshot then adopts its generation.
    if (!packet.IsFull && packet.Generation != roomGeneration) {
        d.forceFullSnapshot = true;
        return;
    }
    // Revisions order snapshots within one generation only. A new generation may carry a lower
    // number and must not be refused for it.
    if (packet.Generation == roomGeneration && packet.RoomRevision < d.knownRoomRevision) return;

    const double applyStartedAt = Time::Real();
    std::string error;
    // The order matters: a snapshot that fails validation never reaches ApplySnapshot, so the
    // table stays untouched.
    const bool applied = ValidateProfileAwareSnapshot(packet, false, error) &&
                         ApplySnapshot(packet, QrxNetworkTime::NowMs(), error);
    d.lastSnapshotApplyMs = Milliseconds(applyStartedAt, Time::Real());
    d.maximumSnapshotApplyMs = std::max(d.maximumSnapshotApplyMs, d.lastSnapshotApplyMs);
    // The earlier call saw the parse time alone. This one sees the sum, so a parse of 5 ms and an
    // apply of 4 ms are noticed together, though neither passes 8 ms alone.
    RecordProcessingStall(Time::Real());
    if (!applied) {
        lastErrorCode = "InvalidProfileSnapshot";
        d.forceFullSnapshot = true;
        ErrorReceived.Raise(error.empty() ? std::string("The multiplayer service returned an "
                                                        "invalid player-profile snapshot.")
                                          : error);
        return;
    }
    ResolvePendingMapWrite(packet);
    d.observedChatCounter = std::max(d.observedChatCounter, packet.MessageCounter);
    d.lastAcknowledgedSequence = packet.AcceptedSequence;
    // Keeps the next upload numbered above what the relay has accepted: at 7 with 20 accepted, the
    // counter becomes 20 and the next upload is 21.
    d.clientRequestSequence = std::max(d.clientRequestSequence, packet.AcceptedSequence);
    // Assigned rather than raised to a maximum, because the revision of a new generation may be
    // lower than the old one.
    d.knownRoomRevision = packet.RoomRevision;
    // The stream follows the room's generation; binding it anew for nothing would allocate.
    if (d.boundGeneration != roomGeneration) BindRoomStream();
    // A partial snapshot applied in the meantime leaves the request for a full one standing.
    if (packet.IsFull) d.forceFullSnapshot = false;
    lastSnapshotBytes = EstimateSnapshotBytes(packet);
    // The first applied snapshot ends a reconnect. The room may be on another map by then, so the
    // active scene is compared with the room's.
    if (state == MultiplayerSessionState::Reconnecting) {
        SetState(MultiplayerSessionState::Online);
        if (Scenes::Active().Name() != CurrentMapScene()) BeginMapLoad(CurrentMapScene());
    }
}

// Keeps the worst parse and apply time of a run of stalls; more than 2 seconds between stalls
// starts a new run. Stalls of 12 ms at 10.0 s and 9 ms at 11.5 s leave 12, and another of 9 ms at
// 14.0 s sets it to 9.
void QrxMultiplayerSession::RecordProcessingStall(double now) {
    const float total = in->lastSnapshotParseMs + in->lastSnapshotApplyMs;
    if (total <= 8.0f) return;
    if (now - in->lastSnapshotProcessingStallAt > 2.0) in->recentSnapshotProcessingMs = 0;
    in->lastSnapshotProcessingStallAt = now;
    in->recentSnapshotProcessingMs = std::max(in->recentSnapshotProcessingMs, total);
}

// Checks without changing the session. When profiles travel separately, a full snapshot must hold
// a profile row for the local player and for each listed player, while a partial one may omit them
// unless the caller insists on a full one.
bool QrxMultiplayerSession::ValidateProfileAwareSnapshot(const RelaySnapshotPacket& packet,
                                                         bool requireFullSnapshot,
                                                         std::string& error) const {
    error.clear();
    if (!in->staticPlayerProfilesEnabled) return true;
    if (!packet.IsFull) {
        if (!requireFullSnapshot) return true;
        error = "The first profile-aware room snapshot must be full.";
        return false;
    }
    const auto hasProfile = [&](int userId) {
        return std::ranges::any_of(packet.Profiles, [&](const SnapshotPlayerProfile& row) {
            return row.UserId == userId;
        });
    };
    if (!hasProfile(credentials.UserId)) {
        error =
            "A full profile-aware snapshot did not include the requesting player's profile row.";
        return false;
    }
    for (const SnapshotPlayerState& row : packet.Players) {
        if (!hasProfile(row.UserId)) {
            error = "A full profile-aware snapshot omitted a current member profile.";
            return false;
        }
    }
    return true;
}

// Works in a fixed order: generation, removals, players, profiles, reconciliation, then chat and
// map. It returns false only when the profile cache refuses a row, and the later steps are then
// not reached.
bool QrxMultiplayerSession::ApplySnapshot(const RelaySnapshotPacket& packet,
                                          std::uint32_t arrivalTimeMs, std::string& error) {
    error.clear();
    Internals& d = *in;
    const bool profiles = d.staticPlayerProfilesEnabled;
    bool reset = false;
    // Players, profiles and chat belong to one generation, so a change of it drops them all and
    // anchors the fixed clock anew. The first generation a session learns is merely adopted.
    if (!packet.Generation.empty() && !roomGeneration.empty() &&
        packet.Generation != roomGeneration) {
        roomGeneration = packet.Generation;
        d.fixedNetworkClock.Anchor(QrxNetworkTime::NowMs());
        ClearRemotePlayers(RemoteDespawnReason::GenerationReset);
        d.playerProfileCache.Clear();
        ResetChatState(packet.MessageCounter);
        reset = true;
    } else if (!packet.Generation.empty() && roomGeneration.empty()) {
        roomGeneration = packet.Generation;
    }
    // Removals go first to free places: with a limit of 8 and 8 vehicles, one tombstone lets a
    // newcomer in the same snapshot have one.
    for (const SnapshotTombstone& tombstone : packet.Removed) {
        RemoveRemotePlayer(tombstone.UserId, RemoteDespawnReason::LeftRoom);
        d.playerProfileCache.Remove(tombstone.UserId);
    }
    // Gathers the ids of both player and profile rows, for the reconciliation of a full snapshot
    // below.
    d.seenPlayerIds.clear();
    const auto hasRoom = [&] {
        return static_cast<int>(d.remotePlayers.size()) < Config().MaxRemotePlayers;
    };
    // Declared outside the loop because the profile view may point into it. The next cache lookup
    // may overwrite it, so the view serves the current row only.
    std::string cached;
    std::int64_t revision = 0;
    for (const SnapshotPlayerState& row : packet.Players) {
        d.seenPlayerIds.insert(row.UserId);
        // The local player gets no remote vehicle, but has already been marked as seen, which
        // keeps its entry in the profile cache.
        if (row.UserId == credentials.UserId) continue;
        std::string_view profile = row.Profile;
        if (profiles && d.playerProfileCache.TryGet(row.UserId, cached, revision)) profile = cached;
        const auto found = d.remotePlayers.find(row.UserId);
        if (found == d.remotePlayers.end()) {
            // A player over the limit is passed over without an error and gets another chance with
            // the next snapshot that lists them.
            if (!hasRoom()) continue;
            CreateRemotePlayer(row.UserId, profile);
            if (QrxRemoteVehicle* player = d.remotePlayers.at(row.UserId).Get())
                player->UpdateNetworkState(profile, row.Motion, arrivalTimeMs, true);
        } else if (QrxRemoteVehicle* player = found->second.Get()) {
            player->UpdateNetworkState(profile, row.Motion, arrivalTimeMs, reset);
        }
    }
    if (profiles) {
        std::string decoded;
        for (const SnapshotPlayerProfile& row : packet.Profiles) {
            d.seenPlayerIds.insert(row.UserId);
            bool changed = false;
            if (!d.playerProfileCache.TryApply(row, d.maximumPlayerProfileBytes, decoded, changed,
                                               error))
                return false;
            if (row.UserId == credentials.UserId) continue;
            const auto found = d.remotePlayers.find(row.UserId);
            // A profile row is enough to create a vehicle, even with no player row and so no
            // motion handed to it yet.
            if (found == d.remotePlayers.end()) {
                if (hasRoom()) CreateRemotePlayer(row.UserId, decoded);
            } else if (changed && found->second) {
                found->second->ApplyProfile(decoded);
            }
        }
    }
    // Only a full snapshot shows by omission that a player is gone; after a partial one, removal
    // is left to the tombstones. The ids are collected first because RemoveRemotePlayer reorders
    // the list being walked.
    if (packet.IsFull) {
        d.removalBuffer.clear();
        for (const Ref<QrxRemoteVehicle>& player : d.activeRemotePlayers) {
            if (player && !d.seenPlayerIds.contains(player->UserId()))
                d.removalBuffer.push_back(player->UserId());
        }
        for (int userId : d.removalBuffer)
            RemoveRemotePlayer(userId, RemoteDespawnReason::FullSnapshotReconcile);
        if (profiles) d.playerProfileCache.RemoveMissing(d.seenPlayerIds);
    }
    UpdateChatPresence(packet);
    ApplyRoomMapState(packet.RoomState, state == MultiplayerSessionState::Online);
    RemotePlayerCountChanged.Raise(RemotePlayerCount());
    return true;
}

// Makes the parent object at first use, and again if the reference has become empty.
Object& QrxMultiplayerSession::EnsureRemoteRoot() {
    if (!remotePlayersRoot) remotePlayersRoot = Owner().AddChild("Remote Players");
    return *remotePlayersRoot;
}

// The caller must have checked the limit and that the id is new. A second call for the same id
// would replace the map entry but leave the earlier vehicle in the flat list.
void QrxMultiplayerSession::CreateRemotePlayer(int userId, std::string_view profile) {
    Object& object = EnsureRemoteRoot().AddChild(fmt::format("QRX Remote Player {}", userId));
    QrxRemoteVehicle& player = object.Add<QrxRemoteVehicle>();
    player.Initialize(userId, profile, activeConfig);
    in->remotePlayers[userId] = player;
    in->activeRemotePlayers.push_back(player);
}

// Takes the vehicle out of both containers before deleting it, so a call back into the session no
// longer finds it. An unknown id does nothing, as with a tombstone for a player who never got a
// vehicle.
void QrxMultiplayerSession::RemoveRemotePlayer(int userId, RemoteDespawnReason reason) {
    const auto found = in->remotePlayers.find(userId);
    if (found == in->remotePlayers.end()) return;
    // A copy, because erasing the entry destroys the reference held in the map.
    const Ref<QrxRemoteVehicle> player = found->second;
    in->remotePlayers.erase(found);
    auto& active = in->activeRemotePlayers;
    const auto slot = std::ranges::find_if(
        active, [&](const Ref<QrxRemoteVehicle>& entry) { return entry.Get() == player.Get(); });
    // The last entry fills the gap, so the order is not kept: removing B from A, B, C, D leaves A,
    // D, C.
    if (slot != active.end()) {
        *slot = active.back();
        active.pop_back();
    }
    if (player) player->Delete(reason);
}

void QrxMultiplayerSession::ClearRemotePlayers(RemoteDespawnReason reason) {
    // Deleting may reach back into the session: work on a list of our own.
    const std::vector<Ref<QrxRemoteVehicle>> players = std::move(in->activeRemotePlayers);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    in->activeRemotePlayers.clear();
    in->remotePlayers.clear();
    for (const Ref<QrxRemoteVehicle>& player : players) {
        if (player) player->Delete(reason);
    }
    in->seenPlayerIds.clear();
    in->removalBuffer.clear();
    RemotePlayerCountChanged.Raise(0);
}

void QrxMultiplayerSession::MarkRemotePlayersStale() {
    for (const Ref<QrxRemoteVehicle>& player : in->activeRemotePlayers) {
        if (player) player->MarkStale();
    }
}

// Chooses a simulation tier by distance at set intervals. The next check is scheduled before the
// observer is looked up, so a missing observer costs a whole interval rather than a retry each
// frame.
void QrxMultiplayerSession::TickRemoteLod(double now) {
    if (now < in->nextRemoteLodCheckAt) return;
    const QrxMultiplayerConfig& settings = Config();
    in->nextRemoteLodCheckAt = now + settings.RemoteLodCheckInterval;
    const std::optional<Vec3> observer = ObserverPosition();
    if (!observer) return;
    for (const Ref<QrxRemoteVehicle>& player : in->activeRemotePlayers) {
        if (!player || !player->HasNetworkPosition()) continue;
        const Vec3 offset = player->NetworkPosition() - *observer;
        // Squared, which saves the root: an offset of 30, 0, 40 gives 2500 for a distance of 50.
        // The configured distances are passed on unsquared.
        const float distanceSquared = glm::dot(offset, offset);
        player->SetObserverDistanceSquared(distanceSquared);
        player->SetSimulationTier(RemoteLodPolicy::SelectTier(
            player->SimulationTier(), distanceSquared, settings.RemotePhysicsDistance,
            settings.RemoteSmoothInterpolationDistance, settings.RemotePacketOnlyDistance,
            settings.RemoteLodHysteresis));
    }
}

// Walks by index and reads the size anew each time, since an iterator would not survive a change
// to the list during a tick.
void QrxMultiplayerSession::TickRemotePlayers(std::uint32_t nowMs) {
    for (std::size_t i = 0; i < in->activeRemotePlayers.size(); ++i) {
        if (QrxRemoteVehicle* player = in->activeRemotePlayers[i].Get()) player->Tick(nowMs);
    }
}

// Steps only vehicles in the full physics tier, which TickRemoteLod assigns.
void QrxMultiplayerSession::FixedTickRemotePlayers(std::uint32_t fixedNowMs, float step) {
    for (std::size_t i = 0; i < in->activeRemotePlayers.size(); ++i) {
        QrxRemoteVehicle* player = in->activeRemotePlayers[i].Get();
        if (player && player->SimulationTier() == RemoteSimulationTier::FullPhysics)
            player->FixedTick(fixedNowMs, step);
    }
}

// Counts chat presence rather than vehicles, so the limit on remote vehicles does not cap it here.
int QrxMultiplayerSession::RemotePlayerCount() const {
    return IsJoined() ? in->chatPresence.Count() : 0;
}

// Fills two parallel lists in which equal indexes mean the same player. An active car gives its
// own position, otherwise the network position serves. A player with neither is skipped before the
// name is added, which keeps the lists the same length.
void QrxMultiplayerSession::CopyRemotePlayerMarkers(std::vector<Vec3>& positions,
                                                    std::vector<std::string>& names) const {
    positions.clear();
    names.clear();
    if (!IsJoined()) return;
    for (const Ref<QrxRemoteVehicle>& entry : in->activeRemotePlayers) {
        const QrxRemoteVehicle* player = entry.Get();
        if (!player || player->UserId() == credentials.UserId) continue;
        const Car* car = player->ActiveVehicle();
        if (car && car->Owner().ActiveInHierarchy())
            positions.push_back(car->Owner().Position());
        else if (player->HasNetworkPosition())
            positions.push_back(player->NetworkPosition());
        else
            continue;
        names.push_back(Trim(player->DisplayName()).empty() ? "Player" : player->DisplayName());
    }
}

}  // namespace QRX::Multiplayer
