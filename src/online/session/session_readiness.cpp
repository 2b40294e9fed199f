/*
 * Brings the relay session to the point where a room operation can start, in three steps linked by
 * callbacks. EnsureServiceReady fetches and checks the server's configuration, Authenticate
 * obtains the credentials, and PublishProfileBeforeJoin uses both to upload the player's profile.
 * Each step carries the number of the operation it serves, and replies to a superseded one do not
 * continue it. A failure ends the operation, unless a joined session is being recovered, in which
 * case another recovery may be scheduled.
 */
#include <algorithm>

#include "online/relay/relay_credentials.h"
#include "online/session/session_internals.h"
#include "player_data/user_data_service.h"

// Before any room operation: the relay must speak this build's protocol, the player must hold a
// session with it, and a relay that keeps profiles must have the player's.

namespace QRX::Multiplayer {

using UserData::UserDataService;

namespace {

// An empty name counts as missing, even if the server lists an empty capability.
bool HasCapability(const std::vector<std::string>& capabilities, std::string_view required) {
    return !required.empty() && std::ranges::find(capabilities, required) != capabilities.end();
}

RelayError Refusal(std::string_view code, std::string_view message) {
    return ProtocolError(code, message);
}

}  // namespace

// With an accepted configuration and a ready connection, onReady runs before this method returns;
// otherwise it runs from the relay's reply. Callers must cope with both.
void QrxMultiplayerSession::EnsureServiceReady(int operation, std::function<void()> onReady) {
    if (in->serviceReady && in->serverConfig && relayClient->ConnectionReady()) {
        onReady();
        return;
    }
    SetState(MultiplayerSessionState::Configuring);
    relayClient->RequestConfig(
        [this, operation, onReady](const RelayConfigResponse& response) {
            if (!IsCurrentOperation(operation)) return;
            RelayError refusal;
            // Validation comes before the response is stored, so a refused configuration never
            // becomes the current one.
            if (!ValidateServerConfig(response, refusal)) return FailOperation(operation, refusal);
            in->serverConfig = response;
            const int socketTick = response.Transports && response.Transports->WebSocket
                                       ? response.Transports->WebSocket->TickMs
                                       : response.TickMs;
            in->tickMs = relayClient->UsesWebSocket() ? socketTick : response.TickMs;
            in->ticksPerSend = std::clamp(response.TicksPerSend, 1, 8);
            // Validation sets no upper limit for this multiplier, so the clamp does: 25 becomes
            // 10.
            in->bufferMultiplier = std::clamp(response.BufferMultiplier, 1, 10);
            in->serviceReady = true;
            RefreshChatAvailability();
            onReady();
        },
        [this, operation](const RelayError& error) { FailOperation(operation, error); });
}

// The first failed check fills error and returns false. This is more than a test: along the way it
// stores whether room state is enabled and, at the end, the profile settings, so it belongs to
// accepting a configuration and not to merely looking at one.
bool QrxMultiplayerSession::ValidateServerConfig(const RelayConfigResponse& response,
                                                 RelayError& error) {
    const QrxMultiplayerConfig& settings = Config();
    const auto refuse = [&](std::string_view code, std::string_view message) {
        error = Refusal(code, message);
        return false;
    };
    // The server must speak exactly 4 by default, though its maximum may be higher.
    if (response.Protocol != 4 || response.MaximumProtocol < 4 || response.Game != settings.GameId)
        return refuse("ProtocolMismatch",
                      "The multiplayer service is not configured for this game and Protocol 4.");
    if (!HasCapability(response.Capabilities, "matchVersions") ||
        response.MatchVersion != settings.MatchVersion)
        return refuse("MatchVersionMismatch",
                      "The multiplayer service did not confirm this build's multiplayer "
                      "compatibility version.");
    if (!response.Modules || !response.Modules->RoomsOnline || !response.Modules->CustomRooms)
        return refuse("MissingModules",
                      "The multiplayer service has not enabled rooms for this game.");
    // A room for one is of no use here, so 2 is the smallest capacity accepted.
    if (!response.Limits || response.Limits->MaxPlayers <= 1)
        return refuse("RoomCapacity",
                      "The multiplayer service does not report a usable room capacity.");
    const RelayConfigLimits& limits = *response.Limits;
    if (response.TickMs < 1 || response.TickMs > 60000 || response.TicksPerSend < 1 ||
        response.TicksPerSend > 8 || response.BufferMultiplier < 1 || limits.OfflineAfter != 10 ||
        limits.MaxOnlineDataBytes < 8192)
        return refuse("RuntimeConfigMismatch",
                      "The multiplayer service does not have the required tarmavion runtime "
                      "configuration.");
    if (relayClient->UsesWebSocket()) {
        const auto* socket = response.Transports && response.Transports->WebSocket
                                 ? &*response.Transports->WebSocket
                                 : nullptr;
        // On a WebSocket the transport must be enabled and run at the same tick as the general
        // configuration, otherwise sending would follow a rate the rest of the response does not
        // state.
        if (!socket || !socket->Enabled || socket->TickMs != response.TickMs)
            return refuse("WebSocketDisabled",
                          "The relay did not confirm an enabled WebSocket transport and tick.");
    }
    if (!response.Policies || response.Policies->AutoRoomMinProtocol < 4 ||
        response.Policies->CustomRoomMinProtocol < 4)
        return refuse("PolicyMismatch",
                      "The multiplayer service room policies are not ready for this client.");
    const std::string& write = response.Policies->RoomStateWrite;
    // Just two combinations pass: the module on with "owner", or off with "disabled". The module
    // on with any other policy is refused, as is "owner" without the module. The stored flag also
    // decides whether IsCustomRoomAdmin can be true, and so whether maps can be switched.
    in->roomStateEnabled = response.Modules->RoomState && write == "owner";
    if (!in->roomStateEnabled && !(!response.Modules->RoomState && write == "disabled"))
        return refuse("RoomStatePolicyMismatch",
                      "Shared room state must be disabled or restricted to the room owner.");
    for (const char* required :
         {"bearerSessions", "jsonChat", "roomGenerations", "removalTombstones", "recoveryHints"}) {
        if (!HasCapability(response.Capabilities, required))
            return refuse("MissingCapabilities",
                          "The multiplayer service is missing required Protocol 4 capabilities.");
    }

    const bool capability = HasCapability(response.Capabilities, PlayerProfileProtocol::Capability);
    const bool module = response.Modules->PlayerProfiles;
    const bool section = response.PlayerProfiles.has_value();
    // Capability, module and section must agree. None of them means a relay without profiles,
    // which is accepted; all three turn profiles on once the details fit; a mixture is refused
    // below.
    if (!capability && !module && !section) {
        in->staticPlayerProfilesEnabled = false;
        in->maximumPlayerProfileBytes = PlayerProfileProtocol::DefaultMaximumBytes;
        // The size limit may differ from the one the profile was last prepared for, so it is
        // marked as changed.
        in->profileDirty = true;
        return true;
    }
    // A default stands in for an absent section so that its fields can be read; the section test
    // still refuses that case.
    const RelayPlayerProfilesConfig profiles =
        response.PlayerProfiles.value_or(RelayPlayerProfilesConfig());
    if (!capability || !module || !section || profiles.WireVersion != 1 ||
        profiles.Encoding != PlayerProfileProtocol::EncodingName || profiles.MaxBytes <= 0 ||
        profiles.MinimumProtocol != 4)
        return refuse("InvalidPlayerProfilesConfig",
                      "The multiplayer service advertised an incomplete or incompatible "
                      "player-profile module.");
    in->staticPlayerProfilesEnabled = true;
    in->maximumPlayerProfileBytes = profiles.MaxBytes;
    in->profileDirty = true;
    return true;
}

// Signs in with the stored token, or with the stable login alone if there is none. A refused token
// is discarded and the sign-in repeated once, because the repeat passes false for allowFreshRetry.
// The recovery flag decides what a final failure does to a session that is already in a room.
void QrxMultiplayerSession::Authenticate(int operation, std::function<void()> onAuthenticated,
                                         bool allowFreshRetry, bool recovery) {
    if (!IsCurrentOperation(operation)) return;
    SetState(MultiplayerSessionState::Authenticating);
    in->stableLogin = UserDataService::GetOrCreateStableLogin();
    const std::string& gameId = Config().GameId;
    const std::string token = QrxRelayCredentialStore::LoadToken(gameId);
    // A user ID without its token is not sent: the identity then carries 0. With a token, the ID
    // kept in the user data serves as the fallback.
    const int knownUser = token.empty() ? 0
                                        : QrxRelayCredentialStore::LoadUserId(
                                              gameId, UserDataService::GetRelayUserId());
    RelayIdentity identity{
        {knownUser, token}, in->stableLogin, UserDataService::GetDisplayName("Player")};
    relayClient->Authenticate(
        identity,
        [this, operation, onAuthenticated](const RelayAuthResponse& reply) {
            if (!IsCurrentOperation(operation)) return;
            credentials = {reply.UserId, reply.SessionToken};
            // A new session starts with clean profile bookkeeping: the last published text is
            // forgotten, so the profile does not count as already uploaded, and earlier failures
            // no longer delay it.
            in->profileWriteInFlight = false;
            in->profileWriteFailures = 0;
            in->nextProfileWriteAt = 0;
            in->lastPublishedProfile.clear();
            QrxRelayCredentialStore::Save(Config().GameId, reply.UserId, reply.SessionToken);
            UserDataService::SetRelayUserId(reply.UserId);
            onAuthenticated();
        },
        [this, operation, onAuthenticated, allowFreshRetry, recovery,
         sentToken = !token.empty()](const RelayError& error) {
            if (!IsCurrentOperation(operation)) return;
            const bool refusedSession =
                error.Code == "BadSession" || error.Recovery == RelayRecoveryAction::Reauthenticate;
            // Transport errors say nothing about the token, and without a token there is nothing
            // to discard, so neither leads to a fresh sign-in.
            if (allowFreshRetry && !error.IsTransportError && refusedSession && sentToken) {
                // Token and user ID must be gone before Authenticate runs again, since it reloads
                // both and would otherwise send the refused pair a second time.
                QrxRelayCredentialStore::Clear(Config().GameId);
                UserDataService::SetRelayUserId(0);
                if (!relayClient->UsesWebSocket())
                    return Authenticate(operation, onAuthenticated, false, recovery);
                relayClient->CancelAll();
                // Without this, EnsureServiceReady could take its short cut; clearing it forces
                // the configuration to be requested again before the second sign-in.
                in->serviceReady = false;
                return EnsureServiceReady(operation, [=, this] {
                    Authenticate(operation, onAuthenticated, false, recovery);
                });
            }
            if (!recovery || !IsJoined()) return FailOperation(operation, error);
            RescheduleRecoveryAfter(error, RelayRecoveryAction::Reauthenticate);
        });
}

// Chooses the next recovery step from the error. Retry becomes the caller's onRetry, and so does
// Stop when the transport failed; any other Stop ends in an error state. From Authenticate, a lost
// connection marked Stop therefore schedules Reauthenticate, while the same mark on a relay
// refusal is final.
void QrxMultiplayerSession::RescheduleRecoveryAfter(const RelayError& error,
                                                    RelayRecoveryAction onRetry) {
    lastErrorCode = error.Code.empty() ? "Unknown" : error.Code;
    MarkRemotePlayersStale();
    RelayRecoveryAction action = error.Recovery;
    if (action == RelayRecoveryAction::Retry) action = onRetry;
    if (action == RelayRecoveryAction::Stop) {
        if (!error.IsTransportError) return SetError(&error);
        action = onRetry;
    }
    ScheduleRecovery(action, error.RetryAfterMs);
}

// Uploads until the relay has accepted the profile as it is now. If A is sent and the player
// changes it to B meanwhile, the refresh after the reply yields B, which is sent in turn, and
// onReady runs only once B is accepted. Relays without profiles go straight on.
void QrxMultiplayerSession::PublishProfileBeforeJoin(int operation, bool recovery,
                                                     std::function<void()> onReady) {
    if (!IsCurrentOperation(operation)) return;
    if (!in->staticPlayerProfilesEnabled) return onReady();
    RelayError failure;
    if (!TryRefreshCachedProfile(failure))
        return HandleProfileBeforeJoinFailure(operation, recovery, failure);
    // Copied because the cached text can change while the request is on its way, and the reply
    // must be compared with what was sent.
    const std::string sent = in->cachedEncodedProfile;
    in->profileWriteInFlight = true;
    relayClient->SetPlayerProfile(
        credentials, PlayerProfileProtocol::WireVersion, sent,
        [=, this](const RelaySetPlayerProfileResponse&) {
            // Cleared before the operation check, so a superseded operation does not leave the
            // write marked as running. The failure path keeps the same order.
            in->profileWriteInFlight = false;
            if (!IsCurrentOperation(operation)) return;
            in->lastPublishedProfile = sent;
            in->profileWriteFailures = 0;
            in->nextProfileWriteAt = 0;
            RelayError again;
            if (!TryRefreshCachedProfile(again))
                return HandleProfileBeforeJoinFailure(operation, recovery, again);
            if (in->cachedEncodedProfile == sent) return onReady();
            PublishProfileBeforeJoin(operation, recovery, onReady);
        },
        [=, this](const RelayError& error) {
            in->profileWriteInFlight = false;
            // This answer does not block the join. The published text is cleared, so the profile
            // still counts as not uploaded.
            if (error.Code == "NotInRoom") {
                in->lastPublishedProfile.clear();
                in->profileWriteFailures = 0;
                in->nextProfileWriteAt = 0;
                if (IsCurrentOperation(operation)) onReady();
                return;
            }
            HandleProfileBeforeJoinFailure(operation, recovery, error);
        });
}

// Only the recovery of a joined session survives a failure here, and only if the error is
// transient. Reauthenticate is kept as the next step and everything else becomes Rejoin, so a
// transport error marked Stop still leads to another join. A first join, or a lasting refusal,
// fails the operation.
void QrxMultiplayerSession::HandleProfileBeforeJoinFailure(int operation, bool recovery,
                                                           const RelayError& error) {
    if (!IsCurrentOperation(operation)) return;
    const bool transient = error.IsTransportError || error.Recovery != RelayRecoveryAction::Stop;
    if (recovery && IsJoined() && transient) {
        lastErrorCode = error.Code.empty() ? "PlayerProfileWriteFailed" : error.Code;
        MarkRemotePlayersStale();
        ScheduleRecovery(error.Recovery == RelayRecoveryAction::Reauthenticate
                             ? RelayRecoveryAction::Reauthenticate
                             : RelayRecoveryAction::Rejoin,
                         error.RetryAfterMs);
        return;
    }
    FailOperation(operation, error);
}

}  // namespace QRX::Multiplayer
