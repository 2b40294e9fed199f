#include "online/relay/relay_replies.h"

#include <nlohmann/json.hpp>

#include "engine/core/json.h"

namespace QRX::Multiplayer {

using engine::Json;

namespace {

struct WrongType {};

/// Reads the members of one JSON object, and throws WrongType at the first that does not fit.
class Members {
public:
    explicit Members(const Json& object) : object(object) { Require(object.is_object()); }

    template <class T>
    void operator()(const char* key, T& field) const {
        if (const auto found = object.find(key); found != object.end()) Read(*found, field);
    }

private:
    static void Require(bool fits) {
        if (!fits) throw WrongType();
    }

    template <class T>
    static void Read(const Json& value, T& field) {
        if (!value.is_null()) ReadPresent(value, field);
    }

    static void ReadPresent(const Json& value, bool& field) {
        Require(value.is_boolean());
        field = value.get<bool>();
    }
    static void ReadPresent(const Json& value, double& field) {
        Require(value.is_number());
        field = value.get<double>();
    }
    template <std::signed_integral Int>
    static void ReadPresent(const Json& value, Int& field) {
        Require(value.is_number_unsigned()
                    ? std::in_range<Int>(value.get<std::uint64_t>())
                    : value.is_number_integer() && std::in_range<Int>(value.get<std::int64_t>()));
        field = value.get<Int>();
    }
    static void ReadPresent(const Json& value, std::string& field) {
        Require(value.is_string());
        field = value.get<std::string>();
    }
    static void ReadPresent(const Json& value, RawJson& field) {
        field.text = engine::WriteJson(value);
    }
    template <class T>
    static void ReadPresent(const Json& value, std::optional<T>& field) {
        ReadPresent(value, field.emplace());
    }
    template <class T>
    static void ReadPresent(const Json& value, std::vector<T>& field) {
        Require(value.is_array());
        for (const Json& item : value) Read(item, field.emplace_back());
    }
    template <class T>
    static void ReadPresent(const Json& value, std::map<std::string, T>& field) {
        Require(value.is_object());
        for (const auto& [key, item] : value.items()) Read(item, field[key]);
    }
    template <class Record>
    static void ReadPresent(const Json& value, Record& field) {
        Describe(Members(value), field);
    }

    const Json& object;
};

void Describe(const Members& read, RelayReplyHeader& record) {
    read("v", record.Version);
    read("protocol", record.Protocol);
    read("type", record.Type);
    read("matchVersion", record.MatchVersion);
    read("ok", record.Ok);
}

void Describe(const Members& read, RelayErrorPayload& record) {
    read("ok", record.Ok);
    read("error", record.Error);
    read("message", record.Message);
    read("recovery", record.Recovery);
    read("retryAfterMs", record.RetryAfterMs);
}

void Describe(const Members& read, RelayWebSocketConfig& record) {
    read("enabled", record.Enabled);
    read("path", record.Path);
    read("version", record.Version);
    read("subprotocol", record.Subprotocol);
    read("tickMs", record.TickMs);
}

void Describe(const Members& read, RelayTransports& record) {
    read("websocket", record.WebSocket);
}

void Describe(const Members& read, RelayOptionalFeatures& record) {
    read("version", record.Version);
    read("modules", record.Modules);
    read("capabilities", record.Capabilities);
    read("limits", record.Limits);
}

void Describe(const Members& read, RelayConfigModules& record) {
    read("chat", record.Chat);
    read("roomsOnline", record.RoomsOnline);
    read("roomState", record.RoomState);
    read("customRooms", record.CustomRooms);
    read("playerProfiles", record.PlayerProfiles);
}

void Describe(const Members& read, RelayConfigPolicies& record) {
    read("roomStateWrite", record.RoomStateWrite);
    read("autoRoomMinProtocol", record.AutoRoomMinProtocol);
    read("customRoomMinProtocol", record.CustomRoomMinProtocol);
}

void Describe(const Members& read, RelayConfigLimits& record) {
    read("maxPlayers", record.MaxPlayers);
    read("maxRooms", record.MaxRooms);
    read("maxRequestBytes", record.MaxRequestBytes);
    read("maxMessageBytes", record.MaxMessageBytes);
    read("maxOnlineDataBytes", record.MaxOnlineDataBytes);
    read("sessionTtl", record.SessionTtl);
    read("offlineAfter", record.OfflineAfter);
}

void Describe(const Members& read, RelayPlayerProfilesConfig& record) {
    read("wireVersion", record.WireVersion);
    read("encoding", record.Encoding);
    read("maxBytes", record.MaxBytes);
    read("minProtocol", record.MinimumProtocol);
}

void Describe(const Members& read, RelayConfigResponse& record) {
    Describe(read, static_cast<RelayReplyHeader&>(record));
    read("transports", record.Transports);
    read("optionalFeatures", record.OptionalFeatures);
    read("game", record.Game);
    read("tickMs", record.TickMs);
    read("utPerSt", record.TicksPerSend);
    read("bufferMult", record.BufferMultiplier);
    read("serverTimeMs", record.ServerTimeMs);
    read("minProtocol", record.MinimumProtocol);
    read("maxProtocol", record.MaximumProtocol);
    read("capabilities", record.Capabilities);
    read("modules", record.Modules);
    read("policies", record.Policies);
    read("limits", record.Limits);
    read("playerProfiles", record.PlayerProfiles);
}

void Describe(const Members& read, RelayAuthResponse& record) {
    read("ok", record.Ok);
    read("userId", record.UserId);
    read("room", record.CurrentRoom);
    read("login", record.Login);
    read("display", record.Display);
    read("sessionToken", record.SessionToken);
    read("sessionExpiresIn", record.SessionExpiresIn);
}

void Describe(const Members& read, RelaySetPlayerProfileResponse& record) {
    Describe(read, static_cast<RelayReplyHeader&>(record));
    read("changed", record.Changed);
    read("profileRev", record.ProfileRevision);
    read("room", record.Room);
    read("roomRev", record.RoomRevision);
    read("generation", record.Generation);
}

void Describe(const Members& read, RelayRoomOptional& record) {
    read("modules", record.Modules);
    read("settings", record.Settings);
}

void Describe(const Members& read, RelayRoomMeta& record) {
    read("optional", record.Optional);
    read("name", record.Name);
    read("count", record.Count);
    read("max", record.Max);
    read("locked", record.Locked);
    read("kind", record.Kind);
    read("visibility", record.Visibility);
    read("minProtocol", record.MinimumProtocol);
    read("joinable", record.Joinable);
    read("generation", record.Generation);
    read("matchVersion", record.MatchVersion);
}

void Describe(const Members& read, RelayRoomsOnlineResponse& record) {
    Describe(read, static_cast<RelayReplyHeader&>(record));
    read("game", record.Game);
    read("rooms", record.Rooms);
}

void Describe(const Members& read, RelayRoomResponse& record) {
    Describe(read, static_cast<RelayReplyHeader&>(record));
    read("room", record.Room);
    read("meta", record.Meta);
    read("joined", record.Joined);
    read("snapshot", record.Snapshot);
    read("full", record.Full);
    read("rev", record.Revision);
    read("generation", record.Generation);
    read("syncSession", record.SyncSession);
    read("error", record.Error);
    read("message", record.Message);
    read("recovery", record.Recovery);
    read("retryAfterMs", record.RetryAfterMs);
}

void Describe(const Members& read, RelaySendChatResponse& record) {
    Describe(read, static_cast<RelayReplyHeader&>(record));
    read("id", record.MessageId);
}

void Describe(const Members& read, RelayChatMessage& record) {
    read("id", record.Id);
    read("userId", record.UserId);
    read("user", record.User);
    read("message", record.Message);
    read("time", record.Time);
    read("timeMs", record.TimeMs);
}

void Describe(const Members& read, RelayChatResponse& record) {
    Describe(read, static_cast<RelayReplyHeader&>(record));
    read("counter", record.Counter);
    read("messages", record.Messages);
}

void Describe(const Members& read, RelayPlayerQuality& record) {
    read("userId", record.UserId);
    read("rttMs", record.RttMs);
    read("jitterMs", record.JitterMs);
    read("sampleAgeMs", record.SampleAgeMs);
    read("source", record.Source);
}

void Describe(const Members& read, RelayRoomStatus& record) {
    read("ok", record.Ok);
    read("generation", record.Generation);
    read("players", record.Players);
}

}  // namespace

template <class Record>
std::optional<Record> TryDeserialize(std::string_view json) {
    const std::optional<Json> parsed = engine::ParseJson(json);
    if (!parsed) return std::nullopt;
    try {
        Record record;
        Describe(Members(*parsed), record);
        return record;
    } catch (WrongType) {
        return std::nullopt;
    }
}

template std::optional<RelayErrorPayload> TryDeserialize(std::string_view);
template std::optional<RelayConfigResponse> TryDeserialize(std::string_view);
template std::optional<RelayAuthResponse> TryDeserialize(std::string_view);
template std::optional<RelaySetPlayerProfileResponse> TryDeserialize(std::string_view);
template std::optional<RelayRoomsOnlineResponse> TryDeserialize(std::string_view);
template std::optional<RelayRoomResponse> TryDeserialize(std::string_view);
template std::optional<RelaySendChatResponse> TryDeserialize(std::string_view);
template std::optional<RelayChatResponse> TryDeserialize(std::string_view);
template std::optional<RelayRoomStatus> TryDeserialize(std::string_view);

bool RelayOptionalFeatures::HasQuality() const {
    const auto quality = Modules.find("connectionQuality");
    return Version == 1 && quality != Modules.end() && quality->second;
}

RoomSummary RelayRoomMeta::ToSummary() const {
    return {Name, std::max(0, Count), std::max(0, Max), Visibility, Locked,
            Kind, Joinable,           MinimumProtocol,  Generation};
}

RoomChatMessage RelayChatMessage::ToMessage() const {
    return {std::max(0, Id),
            std::max(0, UserId),
            User,
            Message,
            RoomChatMessageKind::Player,
            Time,
            std::max<std::int64_t>(0, TimeMs)};
}

}  // namespace QRX::Multiplayer
