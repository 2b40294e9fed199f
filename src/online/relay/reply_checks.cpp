/*
 * Turns a raw relay reply into either a typed record or a RelayError, so the caller gets one or
 * the other and never a half-checked record. Every check tests the reply's prefix; most then parse
 * the body and test the values of its fields. The functions keep no state, and what they compare
 * against comes from the arguments and from the protocol constants.
 */
#include "online/relay/reply_checks.h"

#include <algorithm>

#include "online/relay/multiplayer_config.h"

namespace QRX::Multiplayer::ReplyChecks {
namespace {

using Refusal = std::optional<RelayError>;

// An empty result means that the reply may go on to the next check. Callers use it as a condition
// and return the error early when there is one.
Refusal WrongPrefix(RelayReply reply, std::string_view expected, std::string_view message) {
    if (reply.prefix == expected) return std::nullopt;
    return ProtocolError("UnexpectedResponse", message);
}

Refusal ErrorThenPrefix(RelayReply reply, std::string_view expected, std::string_view message) {
    const Refusal reported = TryParseError(reply.body);
    return reported ? reported : WrongPrefix(reply, expected, message);
}

Refusal PrefixThenError(RelayReply reply, std::string_view expected, std::string_view message) {
    const Refusal foreign = WrongPrefix(reply, expected, message);
    return foreign ? foreign : TryParseError(reply.body);
}

// The callers pass the reply's prefix or the request name, which by then have been matched, so
// this makes the header inside the body agree with the envelope around it.
bool IsCurrent(const RelayReplyHeader& header, std::string_view type) {
    return header.Version == 1 && header.Protocol == QrxMultiplayerConfig::ProtocolVersion &&
           header.Type == type;
}

RelayError MatchVersionMismatch() {
    return ProtocolError(
        "MatchVersionMismatch",
        "The multiplayer service returned a room from an incompatible game version.");
}

}  // namespace

Checked<RelayConfigResponse> Config(RelayReply reply) {
    if (const Refusal refusal = ErrorThenPrefix(reply, "Config", "Unexpected Config response."))
        return *refusal;
    if (const auto config = TryDeserialize<RelayConfigResponse>(reply.body)) return *config;
    return ProtocolError("InvalidConfig",
                         "The multiplayer service returned invalid configuration.");
}

Checked<RelayAuthResponse> Auth(RelayReply reply) {
    if (const Refusal refusal =
            ErrorThenPrefix(reply, "Auth", "Unexpected authentication response."))
        return *refusal;
    const auto auth = TryDeserialize<RelayAuthResponse>(reply.body);
    // Ok alone is not enough: a user id of 0 or an empty token is refused as well, so whoever
    // receives the record can rely on a positive id and a token that is not empty.
    if (auth && auth->Ok && auth->UserId > 0 && !auth->SessionToken.empty()) return *auth;
    return ProtocolError("InvalidAuth", "The multiplayer service returned invalid credentials.");
}

Checked<std::string> Quality(RelayReply reply, std::string_view request) {
    if (const Refusal refusal =
            ErrorThenPrefix(reply, request, "Invalid connection quality response."))
        return *refusal;
    // The body is not parsed here. It is copied as it stands into a string that the caller owns.
    return std::string(reply.body);
}

Checked<RelaySetPlayerProfileResponse> SetPlayerProfile(RelayReply reply,
                                                        const QrxMultiplayerConfig& config) {
    if (const Refusal refusal =
            PrefixThenError(reply, "SetPlayerProfile", "Unexpected player-profile response."))
        return *refusal;
    const auto stored = TryDeserialize<RelaySetPlayerProfileResponse>(reply.body);
    // A revision of 0 is accepted and a negative one is refused.
    if (stored && stored->Ok && IsCurrent(*stored, reply.prefix) && stored->ProfileRevision >= 0 &&
        stored->RoomRevision >= 0 && stored->MatchVersion == config.MatchVersion) {
        return *stored;
    }
    return ProtocolError("InvalidProfileResponse",
                         "The multiplayer service returned an invalid player-profile response.");
}

Checked<RelayRoomsOnlineResponse> RoomsOnline(RelayReply reply,
                                              const QrxMultiplayerConfig& config) {
    if (const Refusal refusal =
            PrefixThenError(reply, "RoomsOnline", "Unexpected room-list response."))
        return *refusal;
    const auto list = TryDeserialize<RelayRoomsOnlineResponse>(reply.body);
    if (!list || !IsCurrent(*list, reply.prefix) || list->Game != config.GameId ||
        list->MatchVersion != config.MatchVersion) {
        return ProtocolError("InvalidRooms",
                             "The multiplayer service returned an invalid room list.");
    }
    const auto isForeign = [&](const RelayRoomMeta& room) {
        return room.MatchVersion != config.MatchVersion;
    };
    // One foreign room refuses the whole list instead of being filtered out: of ten rooms with one
    // from another match version, the caller gets none. An empty list passes.
    if (std::ranges::any_of(list->Rooms, isForeign)) return MatchVersionMismatch();
    return *list;
}

Checked<RelayRoomResponse> Room(RelayReply reply, std::string_view request,
                                const QrxMultiplayerConfig& config) {
    // No error body is looked for here, because a refused room operation is reported in the room
    // record's own fields, read below.
    if (const Refusal refusal = WrongPrefix(reply, request, "Unexpected room-operation response."))
        return *refusal;
    const auto room = TryDeserialize<RelayRoomResponse>(reply.body);
    if (!room)
        return ProtocolError("InvalidRoomResponse",
                             "The multiplayer service returned an invalid room response.");
    // This comes before the version test, so a failed operation reports its own error even when
    // its header or Meta would not pass below.
    if (!room->Ok) return ToError(room->Error, room->Message, room->Recovery, room->RetryAfterMs);
    // A reply without Meta is refused here too, so a returned record has one that matches this
    // client's match version.
    if (!IsCurrent(*room, request) || room->MatchVersion != config.MatchVersion || !room->Meta ||
        room->Meta->MatchVersion != config.MatchVersion) {
        return MatchVersionMismatch();
    }
    // When the reply leaves Joined out, only a JoinRoom request counts as joined. An explicit
    // false wins even for JoinRoom and ends in JoinIncomplete, as does a joined reply that lacks
    // its room, generation or sync session.
    const bool joined = room->Joined.value_or(request == "JoinRoom");
    if (joined && !room->Room.empty() && !room->Generation.empty() && !room->SyncSession.empty())
        return *room;
    return ProtocolError("JoinIncomplete",
                         "The room operation completed but the player did not join it.");
}

Checked<RelaySendChatResponse> SendChat(RelayReply reply) {
    if (const Refusal refusal =
            PrefixThenError(reply, "SendUserMsg", "Unexpected chat-send response."))
        return *refusal;
    const auto sent = TryDeserialize<RelaySendChatResponse>(reply.body);
    if (sent && sent->Ok && IsCurrent(*sent, reply.prefix) && sent->MessageId > 0) return *sent;
    return ProtocolError("InvalidChatResponse",
                         "The multiplayer service returned an invalid chat-send response.");
}

Checked<RelayChatResponse> GetChat(RelayReply reply) {
    if (const Refusal refusal = PrefixThenError(reply, "GetChat", "Unexpected chat response."))
        return *refusal;
    const auto chat = TryDeserialize<RelayChatResponse>(reply.body);
    // A counter of 0 is valid, unlike a message id of 0 in SendChat.
    if (chat && chat->Ok && IsCurrent(*chat, reply.prefix) && chat->Counter >= 0) return *chat;
    return ProtocolError("InvalidChatResponse",
                         "The multiplayer service returned invalid chat data.");
}

}  // namespace QRX::Multiplayer::ReplyChecks
