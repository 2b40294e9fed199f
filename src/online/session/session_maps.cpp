/*
 * Carries a map switch from the creator's request to its confirmation by the relay, and turns the
 * room's shared state into a loaded scene. RequestMapSwitch only stages the write;
 * ResolvePendingMapWrite later settles it from snapshots, by an echo of the map or by running out
 * of attempts. ApplyRoomMapState records the room's map and may start BeginMapLoad, which clears
 * the old scene's session state first. HandleSceneLoaded closes the circle by going back Online,
 * loading the right map instead, or leaving the room.
 */
#include "engine/scene/scenes.h"
#include "online/session/remote/remote_collider_controller.h"
#include "online/session/session_internals.h"
#include "shell/scenes/scene_transition.h"
#include "wire/room/online_data.h"

// The room's map: its creator may switch it, every member follows, and scene loads while in a
// room are steered back to it.

namespace QRX::Multiplayer {

using namespace engine;

namespace {

constexpr std::string_view MapNotInBuild =
    "The selected multiplayer map is not available in Build Settings.";
constexpr int MaximumUnconfirmedMapWrites = 2;

bool IsLoadable(std::string_view sceneName) {
    return !sceneName.empty() && Scenes::IndexOf(sceneName) >= 0;
}

}  // namespace

bool QrxMultiplayerSession::IsCustomRoomAdmin() const {
    return isCustomRoomAdmin && in->roomStateEnabled && IsJoined();
}

// The pending ID doubles as the flag, so an empty ID must never be staged.
bool QrxMultiplayerSession::IsMapSwitchPending() const {
    return !in->pendingMapId.empty();
}

// Until a room state has been applied there is no current map, and the configured default stands
// in for it.
const std::string& QrxMultiplayerSession::CurrentMapId() const {
    return currentMapId.empty() ? Config().DefaultMapId() : currentMapId;
}

const std::string& QrxMultiplayerSession::CurrentMapScene() const {
    return currentMapScene.empty() ? Config().GameplayScene() : currentMapScene;
}

void QrxMultiplayerSession::RequestMapSwitch(std::string_view mapId) {
    if (!IsCustomRoomAdmin())
        return ErrorReceived.Raise("Only the custom-room creator can switch maps.");
    if (state != MultiplayerSessionState::Online)
        return ErrorReceived.Raise(
            "Wait until the current multiplayer operation finishes before switching maps.");
    const QrxMultiplayerMapDefinition* map = Config().TryGetMap(mapId);
    if (!map || !IsLoadable(map->SceneName)) return ErrorReceived.Raise(std::string(MapNotInBuild));
    if (map->Id == CurrentMapId()) return;
    // Checked here so that the player gets a message; StartMapWrite meets the same condition by
    // returning silently.
    if (RoomStateProtocol::BuildMapState(map->Id).empty())
        return ErrorReceived.Raise("The selected multiplayer map has an invalid ID.");
    StartMapWrite(map->Id);
}

// Replaces any write still pending. Zeroing the attempts and the sent sequence keeps
// acknowledgements of the earlier map from counting against this one, and zeroing both send
// deadlines lets the upload go out without waiting for its interval.
void QrxMultiplayerSession::StartMapWrite(const std::string& mapId) {
    const std::string roomState = RoomStateProtocol::BuildMapState(mapId);
    if (roomState.empty()) return;
    in->pendingMapId = mapId;
    in->pendingRoomState = roomState;
    in->pendingMapWriteAttempts = 0;
    in->nextSendAt = 0;
    in->nextHeartbeatAt = 0;
    in->mapWriteSentSequence = 0;
    MapSwitchPendingChanged.Raise(true);
}

void QrxMultiplayerSession::ResolvePendingMapWrite(const RelaySnapshotPacket& packet) {
    if (in->pendingMapId.empty() || !packet.UpdateAccepted) return;
    std::string mapId;
    // An echo of the requested map confirms the switch whatever its sequence number is.
    if (RoomStateProtocol::TryGetMapId(packet.RoomState, mapId) && mapId == in->pendingMapId)
        return ClearPendingMapSwitch();
    // Only acknowledgements of uploads that carried the new map count against it.
    if (in->mapWriteSentSequence == 0 || packet.AcceptedSequence < in->mapWriteSentSequence) return;
    // Two acknowledged uploads may come back without the new map, raising the count to 1 and 2;
    // the third makes it 3 and gives the switch up.
    if (++in->pendingMapWriteAttempts <= MaximumUnconfirmedMapWrites) return;
    ClearPendingMapSwitch();
    ReportMapStateError("MapSwitchRejected",
                        "The server rejected the map switch. Room ownership may have changed.");
}

void QrxMultiplayerSession::ClearPendingMapSwitch() {
    // Read before the ID is cleared, so the event is raised only when a switch really was pending,
    // and its handlers already find it gone.
    const bool pending = !in->pendingMapId.empty();
    in->pendingMapId.clear();
    in->pendingRoomState.clear();
    in->pendingMapWriteAttempts = 0;
    in->mapWriteSentSequence = 0;
    if (pending) MapSwitchPendingChanged.Raise(false);
}

// Room state can be wrong in one snapshot after another, so an error with the same code as the
// last one is not raised again. A different error in between lets it through once more.
void QrxMultiplayerSession::ReportMapStateError(std::string_view code, std::string_view message) {
    if (lastErrorCode == code) return;
    lastErrorCode = code;
    ErrorReceived.Raise(std::string(message));
}

// Identical state is skipped once a map is known. State that fails a check is not remembered, so
// it is examined again on its next arrival. Without allowSceneLoad the map is recorded and
// announced but no scene is loaded.
void QrxMultiplayerSession::ApplyRoomMapState(std::string_view roomState, bool allowSceneLoad) {
    if (!currentMapId.empty() && roomState == in->lastAppliedRoomState) return;
    std::string mapId;
    if (!RoomStateProtocol::TryGetMapId(roomState, mapId))
        return ReportMapStateError("InvalidRoomMap", "The room contains invalid shared map state.");
    // Valid state that names no map means the default map, not an error.
    if (mapId.empty()) mapId = Config().DefaultMapId();
    const QrxMultiplayerMapDefinition* map = Config().TryGetMap(mapId);
    if (!map || !IsLoadable(map->SceneName))
        return ReportMapStateError("UnknownRoomMap",
                                   "The room selected a map that is not available in this build.");
    const bool unchanged = currentMapId == map->Id && currentMapScene == map->SceneName;
    currentMapId = map->Id;
    currentMapScene = map->SceneName;
    in->lastAppliedRoomState = roomState;
    if (!unchanged) MapChanged.Raise(currentMapId);
    if (allowSceneLoad && IsJoined() && Scenes::Active().Name() != currentMapScene)
        BeginMapLoad(currentMapScene);
}

void QrxMultiplayerSession::BeginMapLoad(const std::string& sceneName) {
    if (sceneName.empty() || Scenes::Active().Name() == sceneName) return;
    // Room state may ask for the same scene again while it is loading, and a second Load would
    // repeat the teardown.
    if (state == MultiplayerSessionState::LoadingScene && in->loadingMapScene == sceneName) return;
    if (!IsLoadable(sceneName)) return ReportMapStateError("MapNotInBuild", MapNotInBuild);
    in->loadingMapScene = sceneName;
    // Set before the load starts, because HandleSceneLoaded returns to Online only from
    // LoadingScene.
    SetState(MultiplayerSessionState::LoadingScene);
    ClearRemotePlayers(RemoteDespawnReason::MapChanged);
    QrxRemoteColliderController::RestoreNonRemoteParticipants();
    QrxRemoteVehicle::ClearPool();
    ClearLocalVehicle(QrxLocalPlayerKind::None);
    // ClearLocalVehicle drops motion only if a car was cached, so this covers the case without
    // one.
    in->pendingMotion.clear();
    in->forceFullSnapshot = true;
    in->forceTeleportOnNextSample = true;
    Tarmavion::TarmavionSceneTransition::Load(sceneName);
}

void QrxMultiplayerSession::HandleSceneLoaded(Scene& scene) {
    in->fixedNetworkClock.Reset();
    const QrxMultiplayerConfig& settings = Config();
    const bool gameplay = settings.IsGameplayScene(scene.Name());
    // Tested ahead of IsJoined, so a cancelled load leads back to the menu even when the room has
    // already been left.
    if (in->returnToMenuAfterCancelledLoad && gameplay) {
        in->returnToMenuAfterCancelledLoad = false;
        Tarmavion::TarmavionSceneTransition::Load(settings.MenuScene);
        return;
    }
    if (!IsJoined()) return;
    if (gameplay) {
        // The redirect stops here: schedules and vehicles are set up when the right scene arrives.
        if (scene.Name() != CurrentMapScene()) return BeginMapLoad(CurrentMapScene());
        in->loadingMapScene.clear();
        // A session that is recovering, or has failed, keeps its state: only a join goes Online.
        if (state == MultiplayerSessionState::LoadingScene)
            SetState(MultiplayerSessionState::Online);
        in->forceTeleportOnNextSample = true;
        ResetNetworkSchedule();
        RegisterSceneVehicles();
        return;
    }
    // Reaching the menu counts as leaving the room, except while a map load is still under way.
    if (scene.Name() == settings.MenuScene && state != MultiplayerSessionState::LoadingScene)
        LeaveInternal(false);
}

void QrxMultiplayerSession::SetMapAdmin(bool value) {
    if (isCustomRoomAdmin == value) return;
    isCustomRoomAdmin = value;
    // Raises the effective right rather than the raw flag, so listeners can receive false for a
    // true value when room state is disabled or no room is joined.
    MapAdminChanged.Raise(IsCustomRoomAdmin());
}

}  // namespace QRX::Multiplayer
