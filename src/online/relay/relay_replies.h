/*
 * Declares the records that the relay's replies are read into, and the function that reads them.
 * Every field starts at a default; std::optional marks the places where a missing value must stay
 * visible. Replies with the common opening derive from RelayReplyHeader, while the auth, status
 * and error records declare Ok themselves. ToSummary and ToMessage turn rooms and chat messages
 * into the types used beyond the relay's replies. To be readable, a record needs a Fields table in
 * relay_replies.cpp, and an instantiation there if it is read as a whole reply.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wire/room/room_chat.h"
#include "wire/room/room_records.h"
#include "wire/room/snapshot_packet.h"

/// The bodies of the relay's replies, as plain records.
namespace QRX::Multiplayer {

/// JSON that is passed on and not interpreted.
struct RawJson {
    // Empty when the key was absent or null. An empty text is not valid JSON, so check for it
    // before parsing.
    std::string text;
};

/// What most replies open with.
struct RelayReplyHeader {
    int Version = 0;
    int Protocol = 0;
    std::string Type;
    int MatchVersion = 0;
    // A reply that does not mention "ok" therefore does not pass for a success.
    bool Ok = false;
};

struct RelayErrorPayload {
    bool Ok = false;
    // TryParseError reports an error only if this is filled and Ok is false.
    std::string Error;
    std::string Message;
    std::string Recovery;
    int RetryAfterMs = 0;
};

struct RelayWebSocketConfig {
    bool Enabled = false;
    std::string Path;
    int Version = 0;
    std::string Subprotocol;
    int TickMs = 0;
};

struct RelayTransports {
    // Empty when the relay names no websocket, which differs from one that is named with Enabled
    // false.
    std::optional<RelayWebSocketConfig> WebSocket;
};

struct RelayOptionalFeatures {
    bool HasQuality() const;

    int Version = 0;
    // Maps a module's name to whether it is on. HasQuality looks up one of these names.
    std::map<std::string, bool> Modules;
    std::vector<std::string> Capabilities;
    std::map<std::string, int> Limits;
};

struct RelayConfigModules {
    bool Chat = false;
    bool RoomsOnline = false;
    bool RoomState = false;
    bool CustomRooms = false;
    bool PlayerProfiles = false;
};

struct RelayConfigPolicies {
    std::string RoomStateWrite;
    int AutoRoomMinProtocol = 0;
    int CustomRoomMinProtocol = 0;
};

struct RelayConfigLimits {
    int MaxPlayers = 0;
    int MaxRooms = 0;
    int MaxRequestBytes = 0;
    int MaxMessageBytes = 0;
    int MaxOnlineDataBytes = 0;
    int SessionTtl = 0;
    int OfflineAfter = 0;
};

struct RelayPlayerProfilesConfig {
    int WireVersion = 0;
    std::string Encoding;
    int MaxBytes = 0;
    int MinimumProtocol = 0;
};

struct RelayConfigResponse : RelayReplyHeader {
    std::optional<RelayTransports> Transports;
    std::optional<RelayOptionalFeatures> OptionalFeatures;
    std::string Game;
    int TickMs = 0;
    int TicksPerSend = 0;
    int BufferMultiplier = 0;
    // An int could count only about 24 days of milliseconds.
    std::int64_t ServerTimeMs = 0;
    int MinimumProtocol = 0;
    int MaximumProtocol = 0;
    std::vector<std::string> Capabilities;
    std::optional<RelayConfigModules> Modules;
    std::optional<RelayConfigPolicies> Policies;
    std::optional<RelayConfigLimits> Limits;
    std::optional<RelayPlayerProfilesConfig> PlayerProfiles;
};

struct RelayAuthResponse {
    bool Ok = false;
    // Stays 0 if it is not sent, and RelayCredentials::IsValid accepts only ids above 0.
    int UserId = 0;
    std::string CurrentRoom;
    std::string Login;
    std::string Display;
    // The same secret as RelayCredentials::SessionToken, so the same rule holds: it must not be
    // shown or logged.
    std::string SessionToken;
    int SessionExpiresIn = 0;
};

struct RelaySetPlayerProfileResponse : RelayReplyHeader {
    bool Changed = false;
    std::int64_t ProfileRevision = 0;
    std::string Room;
    int RoomRevision = 0;
    std::string Generation;
};

struct RelayRoomOptional {
    std::vector<std::string> Modules;
    RawJson Settings;
};

struct RelayRoomMeta {
    RoomSummary ToSummary() const;

    std::optional<RelayRoomOptional> Optional;
    std::string Name;
    // Kept as sent, even if negative; ToSummary raises Count and Max to at least 0.
    int Count = 0;
    int Max = 0;
    bool Locked = false;
    std::string Kind = "custom";
    std::string Visibility = "public";
    int MinimumProtocol = 0;
    bool Joinable = false;
    std::string Generation;
    int MatchVersion = 0;
};

struct RelayRoomsOnlineResponse : RelayReplyHeader {
    std::string Game;
    std::vector<RelayRoomMeta> Rooms;
};

/// The answer to creating or joining a room.
struct RelayRoomResponse : RelayReplyHeader {
    std::string Room;
    std::optional<RelayRoomMeta> Meta;
    // Has three states: empty when the reply does not say, otherwise true or false.
    std::optional<bool> Joined;
    std::string Snapshot;
    bool Full = false;
    int Revision = 0;
    std::string Generation;
    std::string SyncSession;
    // This and the next three fields mirror RelayErrorPayload, so a refusal can be read into the
    // same record as a success.
    std::string Error;
    std::string Message;
    std::string Recovery;
    int RetryAfterMs = 0;
};

struct RelaySendChatResponse : RelayReplyHeader {
    int MessageId = 0;
};

struct RelayChatMessage {
    RoomChatMessage ToMessage() const;

    // Id, UserId and TimeMs are kept as sent; ToMessage raises negative ones to 0.
    int Id = 0;
    int UserId = 0;
    std::string User;
    std::string Message;
    std::string Time;
    std::int64_t TimeMs = 0;
};

struct RelayChatResponse : RelayReplyHeader {
    int Counter = 0;
    std::vector<RelayChatMessage> Messages;
};

struct RelayPlayerQuality {
    int UserId = 0;
    // Empty means that no value was sent, which a plain 0 could not express. The same holds for
    // the next two.
    std::optional<double> RttMs;
    std::optional<double> JitterMs;
    std::optional<double> SampleAgeMs;
    std::string Source;
};

struct RelayRoomStatus {
    bool Ok = false;
    std::string Generation;
    std::vector<RelayPlayerQuality> Players;
};

/// A runtime snapshot. The client refills the same one each time, so keep nothing of it.
struct RelayRuntimeUpdateResponse {
    RelaySnapshotPacket Packet;
    float TransportDurationMs = 0;  ///< 0 for a snapshot that was pushed
    float ParseDurationMs = 0;
};

/// Reads the record of a whole reply. Unknown keys are ignored, and absent or null ones keep their
/// defaults. Malformed JSON or a value of the wrong type gives nothing.
template <class Record>
std::optional<Record> TryDeserialize(std::string_view json);

}  // namespace QRX::Multiplayer
