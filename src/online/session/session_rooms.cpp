/*
 * Carries out room listing, creation, joining and leaving against the relay. Each listing or join
 * takes a number from BeginOperation, and its callbacks compare that number before acting, so
 * replies to an abandoned request are dropped. A join passes through service setup,
 * authentication, profile publishing and SendJoin before HandleJoined replaces the room state and
 * either goes online or loads the map. Leaving works the other way round: local state is cleared
 * first and the relay is told afterwards, with credentials copied beforehand.
 */
#include <algorithm>

#include "engine/scene/scenes.h"
#include "online/relay/network_time.h"
#include "online/session/remote/remote_collider_controller.h"
#include "online/session/session_internals.h"
#include "shell/scenes/scene_transition.h"
#include "wire/room/validator.h"

// Listing, joining and leaving rooms: the menus' operations and the join chain that recovery
// rejoins reuse.

namespace QRX::Multiplayer {

using namespace engine;

namespace {

constexpr std::string_view DisabledCode = "Disabled";
constexpr std::string_view DisabledMessage = "Online play is disabled in this build.";

// An empty name matches no scene, so an unset map or menu name is never taken for the active one.
bool ActiveSceneIs(std::string_view name) {
    return !name.empty() && Scenes::Active().Name() == name;
}

}  // namespace

void QrxMultiplayerSession::ListRooms() {
    // A list asked for while in a room or on the way out would cost the seat.
    if (refreshingRooms || IsJoined() || state == MultiplayerSessionState::Leaving) return;
    if (!Config().OnlineEnabled) return SetError(DisabledCode, DisabledMessage);
    // Read once, before the operation starts, because it decides both how BeginOperation is called
    // and whether the error handler may ask again.
    const bool reusesConnection = relayClient->ConnectionReady();
    const int operation = BeginOperation(!reusesConnection);
    refreshingRooms = true;
    SetState(MultiplayerSessionState::Configuring);
    EnsureServiceReady(operation, [this, operation, reusesConnection] {
        if (!IsCurrentOperation(operation)) return;
        relayClient->RoomsOnline(
            [this, operation](const RelayRoomsOnlineResponse& reply) {
                if (!IsCurrentOperation(operation)) return;
                in->rooms.clear();
                for (const RelayRoomMeta& room : reply.Rooms) {
                    // Rooms that need a newer protocol than this build speaks are left out of the
                    // list, as they could not be joined.
                    if (room.MinimumProtocol <= QrxMultiplayerConfig::ProtocolVersion)
                        in->rooms.push_back(room.ToSummary());
                }
                // Snapshot, flag and state are settled before the event, so a listener already
                // sees Browsing and the finished list.
                roomSnapshot = in->rooms;
                refreshingRooms = false;
                SetState(MultiplayerSessionState::Browsing);
                RoomsUpdated.Raise(roomSnapshot);
            },
            [this, operation, reusesConnection](const RelayError& error) {
                // The relay closes a connection that has sat in the browser for a while; a
                // refresh caught by that close asks once more on a fresh connection, so only a
                // relay that cannot be reached at all is shown as an error.
                if (reusesConnection && error.IsTransportError && IsCurrentOperation(operation)) {
                    // Has to be cleared before calling ListRooms again, or its first guard would
                    // return without sending anything.
                    refreshingRooms = false;
                    relayClient->CancelAll();
                    return ListRooms();
                }
                FailOperation(operation, error);
            });
    });
}

// Writes cleaned copies to the two outputs and stops at the first bad input. On false the error
// has already been set, so callers simply return. The password output is emptied when the room
// code fails, because it was never checked.
bool QrxMultiplayerSession::TryValidateRoomInputs(std::string_view roomCode,
                                                  std::string_view password, std::string& room,
                                                  std::string& cleanPassword) {
    std::string error;
    if (!QrxMultiplayerValidator::TrySanitizeRoomCode(roomCode, room, error)) {
        cleanPassword.clear();
        SetError("BadRoomID", error);
        return false;
    }
    if (!QrxMultiplayerValidator::TrySanitizePassword(password, cleanPassword, error)) {
        SetError("BadPassword", error);
        return false;
    }
    return true;
}

// Applies the naming policy to a room about to be created. JoinExact does not come here, since it
// names a room that should already exist.
bool QrxMultiplayerSession::TryValidateRoomNameCensorship(std::string_view name) {
    Tools::Censorship::CensorService* filter = in->contentCensorService.get();
    // Stays empty when there is no censor service, leaving the policy to decide without a filter.
    // The error code below then tells a missing service from a refused name.
    std::function<bool(std::string_view)> blocked;
    if (filter) {
        blocked = [this, filter](std::string_view text) {
            return filter->ContainsBlockedText(text, in->roomNameCensorWorkspace);
        };
    }
    std::string message;
    if (RoomNameTextPolicy::TryValidateForCreation(name, blocked, message)) return true;
    SetError(filter ? "BadRoomID" : "CensorshipUnavailable", message);
    return false;
}

// Joins the shared lobby, creating it if needed. The Auto mode is remembered in lastJoinOptions,
// and it is what later lets SendJoin fall back to a lobby when a rejoin finds the room gone.
void QrxMultiplayerSession::QuickPlay() {
    BeginJoin({.RoomCode = Config().AutoroomBase,
               .JoinMode = RoomJoinMode::Auto,
               .CreateIfMissing = true,
               .MaxPlayers = RoomCapacity(),
               .InitialMapId = Config().DefaultMapId()},
              false);
}

void QrxMultiplayerSession::CreateRoom(std::string_view roomCode, std::string_view password,
                                       bool unlisted) {
    CreateRoom(roomCode, password, unlisted, RoomCapacity());
}

// The type of the third argument picks the overload: true asks for an unlisted room, while 8 asks
// for a public room with eight places.
void QrxMultiplayerSession::CreateRoom(std::string_view roomCode, std::string_view password,
                                       int maxPlayers) {
    CreateRoom(roomCode, password, false, maxPlayers);
}

// The other overloads end here. Inputs are cleaned first, so the name check sees the code that
// will really be sent.
void QrxMultiplayerSession::CreateRoom(std::string_view roomCode, std::string_view password,
                                       bool unlisted, int maxPlayers) {
    std::string room, cleanPassword;
    if (!TryValidateRoomInputs(roomCode, password, room, cleanPassword)) return;
    if (!TryValidateRoomNameCensorship(room)) return;
    // The player count is raised to 2 and then cut to the custom room capacity. With a capacity of
    // 16, a request for 1 becomes 2 and one for 40 becomes 16.
    BeginJoin({.RoomCode = room,
               .Password = cleanPassword,
               .JoinMode = RoomJoinMode::Exact,
               .IsCreateRequest = true,
               .Visibility = unlisted ? "unlisted" : "public",
               .MaxPlayers = std::min(std::max(maxPlayers, 2), CustomRoomCapacity()),
               .InitialMapId = Config().DefaultMapId()},
              false);
}

void QrxMultiplayerSession::JoinExact(std::string_view roomCode, std::string_view password) {
    std::string room, cleanPassword;
    if (!TryValidateRoomInputs(roomCode, password, room, cleanPassword)) return;
    BeginJoin({.RoomCode = room,
               .Password = cleanPassword,
               .JoinMode = RoomJoinMode::Exact,
               .CreateIfMissing = false,
               .MaxPlayers = RoomCapacity(),
               .InitialMapId = Config().DefaultMapId()},
              false);
}

// Starts the join chain for players and for recovery alike. Calls made while leaving are ignored,
// because the leave's completion cancels everything on the relay client.
void QrxMultiplayerSession::BeginJoin(const RoomJoinOptions& options, bool recovery) {
    if (state == MultiplayerSessionState::Leaving) return;
    if (!Config().OnlineEnabled) return SetError(DisabledCode, DisabledMessage);
    const int operation = BeginOperation(true);
    in->recoveringSession = recovery;
    // Only the player's own request is remembered. Storing a recovery's exact-room options would
    // lose the Auto mode and the password that later recoveries read from here.
    if (!recovery) in->lastJoinOptions = options;
    // Captured by value because the steps run later, when the caller's options may be gone;
    // QuickPlay passes a temporary.
    EnsureServiceReady(operation, [=, this] {
        if (!IsCurrentOperation(operation)) return;
        Authenticate(
            operation,
            [=, this] {
                // Checked again after each asynchronous step, since the player may have cancelled
                // or begun something else while it ran.
                if (!IsCurrentOperation(operation)) return;
                PublishProfileBeforeJoin(operation, recovery,
                                         [=, this] { SendJoin(operation, options, recovery); });
            },
            true, recovery);
    });
}

// Takes its own copy of the options so that the profile version can be set without touching the
// remembered request.
void QrxMultiplayerSession::SendJoin(int operation, RoomJoinOptions options, bool recovery) {
    if (!IsCurrentOperation(operation)) return;
    SetState(MultiplayerSessionState::Joining);
    options.PlayerProfileVersion = in->staticPlayerProfilesEnabled ? 1 : 0;
    auto onJoined = [=, this](const RelayRoomResponse& reply) {
        HandleJoined(operation, reply, recovery);
    };
    // A vanished lobby is joined afresh once per attempt, never in a loop.
    auto onError = [=, this, fellBack = false](const RelayError& error) mutable {
        // Only a recovery whose original request was for an Auto lobby falls back this way. A
        // custom room that has gone takes the path below instead.
        if (recovery && error.Code == "RoomNotFound" && in->lastJoinOptions &&
            in->lastJoinOptions->JoinMode == RoomJoinMode::Auto && !fellBack &&
            IsCurrentOperation(operation)) {
            fellBack = true;
            RoomJoinOptions lobby = *in->lastJoinOptions;
            lobby.PlayerProfileVersion = in->staticPlayerProfilesEnabled ? 1 : 0;
            relayClient->JoinRoom(
                lobby, Identity(),
                [=, this](const RelayRoomResponse& reply) {
                    HandleJoined(operation, reply, recovery);
                },
                [=, this](const RelayError& again) {
                    if (!IsCurrentOperation(operation)) return;
                    // During a recovery the session still counts as joined, so a failure schedules
                    // another attempt. Without a seat the operation fails outright.
                    if (IsJoined())
                        return RescheduleRecoveryAfter(again, RelayRecoveryAction::Rejoin);
                    FailOperation(operation, again);
                });
            return;
        }
        if (recovery && IsCurrentOperation(operation) && IsJoined())
            return RescheduleRecoveryAfter(error, RelayRecoveryAction::Rejoin);
        FailOperation(operation, error);
    };
    if (options.IsCreateRequest)
        relayClient->CreateRoom(options, Identity(), onJoined, onError);
    else
        relayClient->JoinRoom(options, Identity(), onJoined, onError);
}

// Adopts the room the relay has granted. The snapshot is parsed and checked before any room field
// is replaced, so a bad reply cannot leave the session half switched. Failures found after parsing
// go through LeaveRejectedJoin, which also gives the seat back.
void QrxMultiplayerSession::HandleJoined(int operation, const RelayRoomResponse& response,
                                         bool recovery) {
    if (!IsCurrentOperation(operation)) return;
    const bool profiles = in->staticPlayerProfilesEnabled;
    // An empty snapshot is replaced by one holding only separators, so the parser still finds its
    // fields. Five are used with profiles and four without.
    const std::string_view snapshot = !response.Snapshot.empty()
                                          ? std::string_view(response.Snapshot)
                                      : profiles ? std::string_view("^^^^^")
                                                 : std::string_view("^^^^");
    std::string error;
    if (!SnapshotPacketParser::TryParseJoin(snapshot, response.Full, response.Revision,
                                            response.Generation, response.SyncSession, profiles,
                                            in->maximumPlayerProfileBytes, in->joinSnapshot, error))
        return FailOperation(operation, ProtocolError("InvalidSnapshot", error));
    if (!ValidateProfileAwareSnapshot(in->joinSnapshot, true, error))
        return LeaveRejectedJoin(operation, ProtocolError("InvalidProfileSnapshot", error));

    // Saved before being overwritten below, to tell afterwards whether this is still the same room
    // instance.
    const std::string previousGeneration = roomGeneration;
    currentRoom = response.Room;
    const int limit = response.Meta ? response.Meta->Max : 0;
    // A reported limit counts only when above 1. Otherwise the capacity the player asked for is
    // used, or 0 when there was no request.
    currentRoomCapacity = limit > 1             ? limit
                          : in->lastJoinOptions ? in->lastJoinOptions->MaxPlayers
                                                : 0;
    roomGeneration = response.Generation;
    syncSession = response.SyncSession;

    in->returnToMenuAfterCancelledLoad = false;
    // Stays at zero until the snapshot has been applied; only then is the relay's revision taken
    // over.
    in->knownRoomRevision = 0;
    in->clientRequestSequence = 0;
    in->lastAcknowledgedSequence = 0;
    // A fresh join forgets the previous map and settles the admin role. A recovery keeps the map,
    // the role and the motion sequence, as it continues the same visit.
    if (!recovery) {
        currentMapId.clear();
        currentMapScene.clear();
        in->lastAppliedRoomState.clear();
        SetMapAdmin(in->lastJoinOptions && in->lastJoinOptions->IsCreateRequest && response.Meta &&
                    response.Meta->Kind == "custom");
        in->motionSequence = 0;
    }
    in->sentPacketCount = 0;
    in->forceTeleportOnNextSample = true;
    in->forceFullSnapshot = recovery;
    in->pendingMotion.clear();
    // A successful join starts the next back-off from its first step again.
    in->recoveryAttempt = 0;
    in->recoveryRoom = currentRoom;
    ResetNetworkDiagnostics();
    ResetNetworkSchedule();
    ResetChatState(in->joinSnapshot.MessageCounter);
    RefreshChatAvailability();
    // Emptied before ApplySnapshot, so that no profile from the earlier room is matched with
    // players in this one.
    if (profiles) in->playerProfileCache.Clear();
    // A new generation makes the old remote cars meaningless. With the same generation they stay,
    // so a short interruption does not despawn everyone.
    if (!previousGeneration.empty() && previousGeneration != roomGeneration)
        ClearRemotePlayers(RemoteDespawnReason::GenerationReset);
    if (!ApplySnapshot(in->joinSnapshot, QrxNetworkTime::NowMs(), error))
        return LeaveRejectedJoin(operation, ProtocolError("InvalidProfileSnapshot", error));

    in->recoveringSession = false;
    in->knownRoomRevision = std::max(0, response.Revision);
    // The stream is bound only once the snapshot is in place, so that runtime updates build on a
    // known state.
    BindRoomStream();
    BeginConnectionQuality(response.Meta ? response.Meta->Optional : std::nullopt);
    RoomChanged.Raise(currentRoom);
    if (IsChatAvailable()) RequestChatSnapshot(true);
    // An empty room state means that no map has been recorded yet, so the admin writes the current
    // one.
    if (isCustomRoomAdmin && in->roomStateEnabled && IsJoined() &&
        in->joinSnapshot.RoomState.empty())
        StartMapWrite(CurrentMapId());

    if (!ActiveSceneIs(CurrentMapScene())) {
        // A map that cannot be loaded leaves no way into the room.
        if (Scenes::IndexOf(CurrentMapScene()) < 0) {
            return LeaveRejectedJoin(
                operation,
                ProtocolError("MapNotInBuild",
                              "The selected multiplayer map is not available in Build Settings."));
        }
        // Returns without going Online or registering vehicles, because the scene they live in is
        // not active yet.
        return BeginMapLoad(CurrentMapScene());
    }
    SetState(MultiplayerSessionState::Online);
    RegisterSceneVehicles();
}

// Routes relay updates and failures to the runtime handlers; a failure here is what leads into
// recovery. The generation is noted to record which room instance the stream was bound for.
void QrxMultiplayerSession::BindRoomStream() {
    in->boundGeneration = roomGeneration;
    relayClient->BindStream(
        Seat(), [this](const RelayRuntimeUpdateResponse& update) { HandleRuntimeUpdate(update); },
        [this](const RelayError& failure) { HandleRuntimeError(failure); });
}

// Gives back a seat that was granted but cannot be used. The leave request carries no callbacks,
// so its outcome cannot hide the error that caused it.
void QrxMultiplayerSession::LeaveRejectedJoin(int operation, const RelayError& error) {
    const RelayCredentials held = credentials;
    ClearJoinedState();
    relayClient->LeaveRoom(held, nullptr, nullptr);
    FailOperation(operation, error);
}

// Clears the room locally at once, then waits for the relay before going Offline. Until then the
// Leaving state blocks new listings and joins.
void QrxMultiplayerSession::LeaveInternal(bool returnToMenu) {
    // Makes the callbacks of earlier operations out of date before anything is torn down.
    ++operationVersion;
    relayClient->StopPublishing();
    // Both values are read before ClearJoinedState, which empties currentRoom.
    const RelayCredentials held = credentials;
    const bool wasInRoom = !currentRoom.empty();
    ClearJoinedState();
    SetState(MultiplayerSessionState::Leaving);

    // The completion is copied into the success and failure handlers, so the flag sits behind a
    // shared pointer; a plain bool would be separate in each copy and the ending could run twice.
    auto completion = [this, returnToMenu, done = std::make_shared<bool>(false)] {
        if (*done || in->shuttingDown) return;
        *done = true;
        relayClient->CancelAll();
        in->serviceReady = false;
        SetState(MultiplayerSessionState::Offline);
        if (returnToMenu && !ActiveSceneIs(Config().MenuScene))
            Tarmavion::TarmavionSceneTransition::Load(Config().MenuScene);
    };
    // With no room or no valid credentials there is no seat to give back, so the ending runs
    // immediately.
    if (!wasInRoom || !held.IsValid()) return completion();
    // A failed leave is reported but still completes, so the session cannot get stuck in Leaving.
    relayClient->LeaveRoom(held, completion, [this, completion](const RelayError& error) {
        const std::string& text = error.ToString();
        ErrorReceived.Raise(text.empty() ? std::string("The multiplayer leave request failed.")
                                         : text);
        completion();
    });
}

void QrxMultiplayerSession::Leave() {
    LeaveInternal(true);
}

// Abandons whatever is running. A joined session leaves its room properly, while anything else
// only has its requests cancelled and goes Offline.
void QrxMultiplayerSession::CancelCurrentOperation() {
    refreshingRooms = false;
    ++operationVersion;
    if (IsJoined()) {
        // Has to be tested before LeaveInternal, which moves the state away from LoadingScene.
        if (state == MultiplayerSessionState::LoadingScene)
            in->returnToMenuAfterCancelledLoad = true;
        LeaveInternal(Config().IsGameplayScene(Scenes::Active().Name()));
        return;
    }
    relayClient->CancelAll();
    SetState(MultiplayerSessionState::Offline);
}

// Returns the session to having no room, for leaving and for rejected joins. It does not set the
// session state or contact the relay; callers do both.
void QrxMultiplayerSession::ClearJoinedState() {
    in->recoveringSession = false;
    in->pendingRecoveryAction = RelayRecoveryAction::Stop;
    // Together with the Stop action this disarms a scheduled recovery, which would otherwise still
    // come due after the room is gone.
    in->nextRecoveryAt = Internals::Never;
    refreshingRooms = false;
    ResetConnectionQuality();
    ClearRemotePlayers(RemoteDespawnReason::SessionEnded);
    QrxRemoteColliderController::RestoreNonRemoteParticipants();
    QrxRemoteVehicle::ClearPool();
    ResetChatState(0);
    currentRoom.clear();
    roomGeneration.clear();
    syncSession.clear();
    currentRoomCapacity = 0;
    in->knownRoomRevision = 0;
    in->clientRequestSequence = 0;
    in->lastAcknowledgedSequence = 0;
    in->pendingMotion.clear();
    ResetNetworkDiagnostics();
    in->playerProfileCache.Clear();
    in->profileWriteInFlight = false;
    in->profileWriteFailures = 0;
    in->forceFullSnapshot = false;
    in->nextProfileWriteAt = 0;
    in->nextScratchProfileWriteAt = 0;
    in->loadingMapScene.clear();
    currentMapId.clear();
    currentMapScene.clear();
    in->lastAppliedRoomState.clear();
    ClearPendingMapSwitch();
    // The event is raised only if the role was held, so listeners hear about real changes.
    if (isCustomRoomAdmin) {
        isCustomRoomAdmin = false;
        MapAdminChanged.Raise(false);
    }
    ClearLocalVehicle(localPlayerKind);
    // An index of -1 means no temporary vehicle. Dropping one changes the published profile, so it
    // is marked dirty and due at once.
    if (in->temporaryVehicleIndex != -1) {
        in->temporaryVehicleIndex = -1;
        in->profileDirty = true;
        in->nextProfileWriteAt = 0;
    }
    SetLocalPlayerKind(QrxLocalPlayerKind::None);
    RefreshChatAvailability();
    // Raised last, so that listeners find the room, map and admin role already cleared.
    RoomChanged.Raise("");
}

}  // namespace QRX::Multiplayer
