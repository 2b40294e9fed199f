/*
 * TickChat drives the work: it polls the relay's configuration every five seconds and fetches
 * messages while the fetched counter trails the observed one. Server lines and presence changes go
 * into one history, which PublishChatSnapshot copies to chatSnapshot before listeners are told.
 * Each request remembers the operation, room and sync session it was made under, and its reply is
 * ignored once any of them has changed. ResetChatState puts counters, flags and history back to
 * their starting values.
 */
#include <algorithm>

#include "engine/core/text.h"
#include "engine/scene/time.h"
#include "online/session/remote/remote_profile_applier.h"
#include "online/session/session_internals.h"
#include "player_data/user_data_service.h"

// The room's chat and its member list: fetched when the relay's counter moves, filtered, merged
// with who came and went, and the player's own lines sent.

namespace QRX::Multiplayer {

using namespace engine;

namespace {

constexpr double ChatConfigRefreshIntervalSeconds = 5;
constexpr double MinimumChatRetrySeconds = 1;

// Tests the trimmed name but returns it untrimmed: " Bob " keeps its spaces, while a name of
// spaces alone becomes "Player".
std::string OrPlayer(std::string name) {
    return Trim(name).empty() ? "Player" : name;
}

}  // namespace

// A missing censor service makes chat unavailable, since FilterChatText would return the text
// unchanged without one.
bool QrxMultiplayerSession::ComputeChatAvailable() const {
    // The conditional yields a temporary copy, which the const reference keeps alive until the
    // function returns.
    const auto& modules = in->serverConfig ? in->serverConfig->Modules : std::nullopt;
    return IsJoined() && in->contentCensorService && modules && modules->Chat;
}

int QrxMultiplayerSession::MaximumChatMessageBytes() const {
    const auto& limits = in->serverConfig ? in->serverConfig->Limits : std::nullopt;
    const int limit = limits ? limits->MaxMessageBytes : 0;
    // A missing, zero or negative limit gives the default. A larger one is capped, so the relay
    // cannot raise the size past MaximumSupportedBytes.
    return limit <= 0 ? RoomChatTextPolicy::DefaultMaximumBytes
                      : std::min(limit, RoomChatTextPolicy::MaximumSupportedBytes);
}

const std::optional<RoomChatMessage>& QrxMultiplayerSession::LatestPlayerChatMessage() const {
    return in->chatHistory.LatestPlayerMessage();
}

void QrxMultiplayerSession::TickChat(double now) {
    if (state != MultiplayerSessionState::LoadingScene && state != MultiplayerSessionState::Online)
        return;
    // Runs even while chat is unavailable, because this poll can switch the chat module back on.
    if (!in->chatConfigRequestInFlight && now >= in->nextChatConfigRefreshAt)
        RefreshChatModuleConfig(now);
    if (IsChatAvailable() && !in->chatRequestInFlight &&
        in->fetchedChatCounter < in->observedChatCounter && now >= in->nextChatFetchAt)
        RequestChatSnapshot(false);
}

void QrxMultiplayerSession::RefreshChatModuleConfig(double now) {
    in->chatConfigRequestInFlight = true;
    // The interval counts from sending, not from the reply: a poll sent at 10 s makes the next one
    // due at 15 s, provided the first has been answered by then.
    in->nextChatConfigRefreshAt = now + ChatConfigRefreshIntervalSeconds;
    const int operation = operationVersion;
    const std::string room = currentRoom, sync = syncSession;
    // The lambda holds copies of the values at sending and compares them with the members when the
    // reply arrives. A stale reply returns without clearing the in-flight flag, which may by then
    // belong to a newer request.
    const auto inContext = [=, this] {
        return IsCurrentOperation(operation) && IsJoined() && currentRoom == room &&
               syncSession == sync;
    };
    relayClient->RequestConfig(
        [=, this](const RelayConfigResponse& reply) {
            if (!inContext()) return;
            // Cleared before the reply is checked, so a rejected reply does not block the next
            // poll.
            in->chatConfigRequestInFlight = false;
            if (reply.Protocol != 4 || reply.Game != Config().GameId ||
                reply.MatchVersion != Config().MatchVersion || !reply.Modules || !in->serverConfig)
                return;
            // Read before the merge, so that a change from unavailable to available can be seen
            // below.
            const bool wasAvailable = IsChatAvailable();
            // Only selected fields are taken over; the rest of the accepted configuration stays as
            // it was.
            RelayConfigResponse& accepted = *in->serverConfig;
            if (!accepted.Modules) accepted.Modules = RelayConfigModules();
            accepted.Modules->Chat = reply.Modules->Chat;
            accepted.OptionalFeatures = reply.OptionalFeatures;
            RefreshConnectionQualityAvailability();
            // Map switching needs both the room state module and the "owner" write policy. Losing
            // either one drops a pending switch.
            const bool maps = reply.Modules->RoomState && reply.Policies &&
                              reply.Policies->RoomStateWrite == "owner";
            if (maps != in->roomStateEnabled) {
                in->roomStateEnabled = maps;
                if (!maps) ClearPendingMapSwitch();
                MapAdminChanged.Raise(IsCustomRoomAdmin());
            }
            // A missing or zero limit keeps the one accepted earlier.
            if (reply.Limits && reply.Limits->MaxMessageBytes > 0) {
                if (!accepted.Limits) accepted.Limits = RelayConfigLimits();
                accepted.Limits->MaxMessageBytes = reply.Limits->MaxMessageBytes;
            }
            RefreshChatAvailability();
            // Forced, so the messages load even if the counters already match.
            if (!wasAvailable && IsChatAvailable()) RequestChatSnapshot(true);
        },
        [=, this](const RelayError& error) {
            if (!inContext()) return;
            in->chatConfigRequestInFlight = false;
            // Other errors change nothing here, and the next poll tries again.
            if (error.Code == "FeatureDisabled") SetChatModuleEnabled(false);
        });
}

// Force skips only the counter comparison. A forced call is still dropped while another fetch is
// running, and neither kind checks nextChatFetchAt, which is TickChat's concern.
void QrxMultiplayerSession::RequestChatSnapshot(bool force) {
    if (!IsChatAvailable() || in->chatRequestInFlight) return;
    if (!force && in->fetchedChatCounter >= in->observedChatCounter) return;
    in->chatRequestInFlight = true;
    const int operation = operationVersion;
    const std::string room = currentRoom, sync = syncSession;
    const auto inContext = [=, this] {
        return IsCurrentOperation(operation) && IsJoined() && currentRoom == room &&
               syncSession == sync;
    };
    relayClient->GetChat(
        currentRoom, Identity(),
        [=, this](const RelayChatResponse& reply) {
            if (!inContext()) return;
            in->chatRequestInFlight = false;
            if (IsChatAvailable()) ApplyChatResponse(reply);
        },
        [=, this](const RelayError& error) {
            if (!inContext()) return;
            in->chatRequestInFlight = false;
            // A failed fetch waits for the relay's hint, and at least a second, before the next.
            in->nextChatFetchAt =
                Time::Real() + std::max(MinimumChatRetrySeconds, error.RetryAfterMs / 1000.0);
            HandleChatError(error);
        });
}

// Lines are announced only from the second applied reply on, so the backlog found on joining does
// not appear as new. If the last id was 7 and the reply brings ids 6 to 9, ChatMessageReceived is
// raised for 8 and 9 once the merge has put them in the snapshot.
void QrxMultiplayerSession::ApplyChatResponse(const RelayChatResponse& response) {
    const bool wasInitialized = in->chatHistoryInitialized;
    const int previousId = in->lastChatMessageId;
    in->chatMessages.clear();
    int highestId = 0;
    for (const RelayChatMessage& line : response.Messages) {
        RoomChatMessage message = line.ToMessage();
        message.User = OrPlayer(FilterChatText(std::move(message.User)));
        message.Message = FilterChatText(std::move(message.Message));
        // Tested after filtering, so a line that the censor leaves blank is dropped too.
        if (Trim(message.Message).empty()) continue;
        highestId = std::max(highestId, message.Id);
        in->chatMessages.push_back(std::move(message));
    }
    const int counter = std::max(0, response.Counter);
    // Fetched takes the reply's counter, while observed can only rise here. If the reply says 5
    // and 6 has been observed, TickChat still sees a gap and fetches again.
    in->fetchedChatCounter = counter;
    in->observedChatCounter = std::max(in->observedChatCounter, counter);
    in->lastChatMessageId = std::max(counter, highestId);
    if (in->chatHistory.MergeServerMessages(in->chatMessages)) PublishChatSnapshot();
    if (wasInitialized && highestId > previousId) {
        for (const RoomChatMessage& message : chatSnapshot) {
            if (message.Id > previousId) ChatMessageReceived.Raise(message);
        }
    }
    in->chatHistoryInitialized = true;
}

// Removals go in before the rows, so a player who is both removed and listed in one packet is
// observed last. Changes are read only after EndSnapshot has closed the round.
void QrxMultiplayerSession::UpdateChatPresence(const RelaySnapshotPacket& packet) {
    RoomPresenceTracker& presence = in->chatPresence;
    presence.BeginSnapshot();
    for (const SnapshotTombstone& tombstone : packet.Removed) presence.Remove(tombstone.UserId);
    std::string cached;
    std::int64_t revision = 0;
    // A profile row carries no profile of its own: the cached one stands for it.
    const auto observe = [&](int userId, std::string_view profile, bool fromCache) {
        // The local player stays out of the tracker; the CopyVisible methods add that entry
        // themselves.
        if (userId == credentials.UserId) return;
        // On a hit, profile becomes a view into cached, which must therefore outlive the parsing
        // below. On a miss the row's own profile is used, which is empty for a profile row.
        if ((fromCache || in->staticPlayerProfilesEnabled) &&
            in->playerProfileCache.TryGet(userId, cached, revision))
            profile = cached;
        std::string name;
        const auto known = in->remotePlayers.find(userId);
        UserData::RelayPublicProfilePayload parsed;
        // The remote vehicle's name comes first. Without a vehicle, the profile is parsed only for
        // a user the tracker does not hold yet, which spares parsing it for every packet.
        // Otherwise the name passed on is empty.
        if (known != in->remotePlayers.end() && known->second) {
            name = known->second->DisplayName();
        } else if (!presence.Contains(userId) && RemoteProfileApplier::TryParse(profile, parsed)) {
            name = parsed.displayName;
        }
        presence.Observe(userId, name);
    };
    for (const SnapshotPlayerState& row : packet.Players) observe(row.UserId, row.Profile, false);
    for (const SnapshotPlayerProfile& row : packet.Profiles) observe(row.UserId, "", true);
    presence.EndSnapshot(packet.IsFull);
    for (const RoomPresenceChange& change : presence.Changes()) {
        RoomPresenceChange shown = change;
        shown.Name = OrPlayer(FilterChatText(shown.Name));
        in->chatHistory.AddPresence(shown);
    }
    if (!presence.Changes().empty()) PublishChatSnapshot();
}

// True means the request was handed to the relay client, not that the line was delivered. The
// outcome follows through ChatMessageSent or the error handling, unless the room has changed
// meanwhile.
bool QrxMultiplayerSession::SendChatMessage(std::string_view message) {
    if (!IsChatAvailable()) {
        ChatErrorReceived.Raise("Chat is unavailable for this room.");
        return false;
    }
    // Refused without an error signal, as only one send may be under way.
    if (chatSendInFlight) return false;
    std::string normalized, error;
    // Normalised a second time because filtering may change the text, and the byte limit must hold
    // for the form that is sent.
    if (!RoomChatTextPolicy::TryNormalizeOutgoing(message, MaximumChatMessageBytes(), normalized,
                                                  error) ||
        !RoomChatTextPolicy::TryNormalizeOutgoing(FilterChatText(normalized),
                                                  MaximumChatMessageBytes(), normalized, error)) {
        ChatErrorReceived.Raise(error);
        return false;
    }
    const int operation = operationVersion;
    const std::string room = currentRoom, sync = syncSession;
    const auto inContext = [=, this] {
        return IsCurrentOperation(operation) && IsJoined() && currentRoom == room &&
               syncSession == sync;
    };
    SetChatSendInFlight(true);
    relayClient->SendChat(
        currentRoom, normalized, Identity(),
        [=, this](const RelaySendChatResponse& reply) {
            if (!inContext()) return;
            SetChatSendInFlight(false);
            // If a running fetch causes the forced one below to be dropped, the raised counter
            // lets TickChat fetch the new line later.
            in->observedChatCounter = std::max(in->observedChatCounter, reply.MessageId);
            ChatMessageSent.Raise();
            RequestChatSnapshot(true);
        },
        [=, this](const RelayError& failure) {
            if (!inContext()) return;
            SetChatSendInFlight(false);
            HandleChatError(failure);
        });
    return true;
}

// A disabled feature switches the module off, and a lost login or room goes to the session's
// general recovery. Only the remaining errors are raised as chat errors.
void QrxMultiplayerSession::HandleChatError(const RelayError& error) {
    if (error.Code == "FeatureDisabled") return SetChatModuleEnabled(false);
    if (error.Recovery == RelayRecoveryAction::Reauthenticate ||
        error.Recovery == RelayRecoveryAction::Rejoin)
        return HandleRuntimeError(error);
    const std::string& text = error.ToString();
    ChatErrorReceived.Raise(text.empty() ? std::string("The chat request failed.") : text);
}

void QrxMultiplayerSession::SetChatModuleEnabled(bool enabled) {
    if (!in->serverConfig || !in->serverConfig->Modules) return;
    in->serverConfig->Modules->Chat = enabled;
    // Cleared before availability is published, so listeners who hear that chat is off find an
    // empty snapshot.
    if (!enabled) ClearChatHistory();
    RefreshChatAvailability();
}

void QrxMultiplayerSession::ClearChatHistory() {
    // Always, even when nothing shows: the history also keeps the last id it merged.
    const bool shown = !in->chatMessages.empty() || !chatSnapshot.empty();
    in->chatMessages.clear();
    in->chatHistory.Clear();
    chatSnapshot.clear();
    if (shown) ChatMessagesUpdated.Raise(chatSnapshot);
}

// Must clear the in-flight flags itself, since replies from the previous room are ignored and
// would leave them set. With fetched at -1 and observed at least 0, the first fetch is due even in
// a room without messages.
void QrxMultiplayerSession::ResetChatState(int messageCounter) {
    in->chatRequestInFlight = false;
    SetChatSendInFlight(false);
    in->chatConfigRequestInFlight = false;
    in->chatHistoryInitialized = false;
    in->observedChatCounter = std::max(0, messageCounter);
    in->fetchedChatCounter = -1;
    in->lastChatMessageId = 0;
    in->nextChatConfigRefreshAt = 0;
    in->nextChatFetchAt = 0;
    in->chatPresence.Reset();
    ClearChatHistory();
}

// Raises the signal only when the value differs from the one last published, so it can be called
// after any change that might matter.
void QrxMultiplayerSession::RefreshChatAvailability() {
    const bool available = IsChatAvailable();
    if (available == publishedChatAvailability) return;
    publishedChatAvailability = available;
    if (!available) SetChatSendInFlight(false);
    ChatAvailabilityChanged.Raise(available);
}

void QrxMultiplayerSession::PublishChatSnapshot() {
    chatSnapshot = in->chatHistory.Snapshot();
    ChatMessagesUpdated.Raise(chatSnapshot);
}

std::string QrxMultiplayerSession::FilterChatText(std::string value) {
    if (value.empty() || !in->contentCensorService) return value;
    return in->contentCensorService->Censor(std::move(value), in->chatCensorWorkspace);
}

void QrxMultiplayerSession::SetChatSendInFlight(bool inFlight) {
    if (chatSendInFlight == inFlight) return;
    chatSendInFlight = inFlight;
    ChatSendStateChanged.Raise(inFlight);
}

void QrxMultiplayerSession::CopyVisiblePlayerIds(std::vector<int>& ids) const {
    ids.clear();
    if (!IsJoined()) return;
    // The local player comes first, followed by the members the tracker holds.
    ids.push_back(credentials.UserId);
    in->chatPresence.CopyMembers(&ids, nullptr);
}

void QrxMultiplayerSession::CopyVisiblePlayerNames(std::vector<std::string>& names) const {
    names.clear();
    if (!IsJoined()) return;
    names.push_back(UserData::UserDataService::GetDisplayName("Player"));
    in->chatPresence.CopyMembers(nullptr, &names);
}

bool QrxMultiplayerSession::IsLocalChatMessage(const RoomChatMessage& message) const {
    // Ids decide when both are positive. If either is missing, such as a message with UserId 0,
    // the names are compared instead.
    if (credentials.UserId > 0 && message.UserId > 0) return credentials.UserId == message.UserId;
    return Trim(message.User) == UserData::UserDataService::GetDisplayName("Player");
}

}  // namespace QRX::Multiplayer
