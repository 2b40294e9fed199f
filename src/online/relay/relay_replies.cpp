/*
 * Turns the JSON of a reply into a plain record. A Fields table pairs a record's JSON keys with
 * its members; TryDeserialize parses the text and hands it to an ObjectReader, which walks the
 * table, picks a ReadPresent overload by the member's type and starts another reader for a nested
 * record. One misfit value throws WrongType, which TryDeserialize turns into an empty result, so
 * callers never see a half-filled record. The conversions at the end raise negative counts, ids
 * and times to 0 before the data moves on.
 */
#include "online/relay/relay_replies.h"

#include <nlohmann/json.hpp>

#include "engine/core/field_table.h"
#include "engine/core/json.h"

namespace QRX::Multiplayer {

using engine::Json;

// The keys of every reply, as the relay sends them.

constexpr auto Fields(std::type_identity<RelayReplyHeader>) {
    using engine::Member;
    using R = RelayReplyHeader;
    // Records derived from RelayReplyHeader put this table in front of their own. It must be
    // defined above them, because its return type is deduced. The member pointers belong to the
    // base, yet they work on a derived record as well.
    return std::tuple{
        Member("v", &R::Version), Member("protocol", &R::Protocol),
        Member("type", &R::Type), Member("matchVersion", &R::MatchVersion),
        Member("ok", &R::Ok),
    };
}

// A successful reply can be tried against this table too, since keys that it does not list are
// skipped.
constexpr auto Fields(std::type_identity<RelayErrorPayload>) {
    using engine::Member;
    using R = RelayErrorPayload;
    return std::tuple{
        Member("ok", &R::Ok),
        Member("error", &R::Error),
        Member("message", &R::Message),
        Member("recovery", &R::Recovery),
        Member("retryAfterMs", &R::RetryAfterMs),
    };
}

// The key "version" is looked up in this nested object; the header's Version is read from "v" at
// the top level.
constexpr auto Fields(std::type_identity<RelayWebSocketConfig>) {
    using engine::Member;
    using R = RelayWebSocketConfig;
    return std::tuple{
        Member("enabled", &R::Enabled), Member("path", &R::Path),
        Member("version", &R::Version), Member("subprotocol", &R::Subprotocol),
        Member("tickMs", &R::TickMs),
    };
}

constexpr auto Fields(std::type_identity<RelayTransports>) {
    using engine::Member;
    using R = RelayTransports;
    return std::tuple{
        Member("websocket", &R::WebSocket),
    };
}

constexpr auto Fields(std::type_identity<RelayOptionalFeatures>) {
    using engine::Member;
    using R = RelayOptionalFeatures;
    // "modules" and "limits" are maps, so names that this client does not know are kept. In
    // RelayConfigModules a name without a field is dropped.
    return std::tuple{
        Member("version", &R::Version),
        Member("modules", &R::Modules),
        Member("capabilities", &R::Capabilities),
        Member("limits", &R::Limits),
    };
}

// A module that the relay does not mention stays false.
constexpr auto Fields(std::type_identity<RelayConfigModules>) {
    using engine::Member;
    using R = RelayConfigModules;
    return std::tuple{
        Member("chat", &R::Chat),
        Member("roomsOnline", &R::RoomsOnline),
        Member("roomState", &R::RoomState),
        Member("customRooms", &R::CustomRooms),
        Member("playerProfiles", &R::PlayerProfiles),
    };
}

constexpr auto Fields(std::type_identity<RelayConfigPolicies>) {
    using engine::Member;
    using R = RelayConfigPolicies;
    return std::tuple{
        Member("roomStateWrite", &R::RoomStateWrite),
        Member("autoRoomMinProtocol", &R::AutoRoomMinProtocol),
        Member("customRoomMinProtocol", &R::CustomRoomMinProtocol),
    };
}

// A limit that is not sent stays 0 and cannot be told from one that was sent as 0.
constexpr auto Fields(std::type_identity<RelayConfigLimits>) {
    using engine::Member;
    using R = RelayConfigLimits;
    return std::tuple{
        Member("maxPlayers", &R::MaxPlayers),
        Member("maxRooms", &R::MaxRooms),
        Member("maxRequestBytes", &R::MaxRequestBytes),
        Member("maxMessageBytes", &R::MaxMessageBytes),
        Member("maxOnlineDataBytes", &R::MaxOnlineDataBytes),
        Member("sessionTtl", &R::SessionTtl),
        Member("offlineAfter", &R::OfflineAfter),
    };
}

constexpr auto Fields(std::type_identity<RelayPlayerProfilesConfig>) {
    using engine::Member;
    using R = RelayPlayerProfilesConfig;
    // Matching goes by the text given here and not by the member's name, as "minProtocol" shows,
    // so a member can be renamed without changing what is read.
    return std::tuple{
        Member("wireVersion", &R::WireVersion),
        Member("encoding", &R::Encoding),
        Member("maxBytes", &R::MaxBytes),
        Member("minProtocol", &R::MinimumProtocol),
    };
}

constexpr auto Fields(std::type_identity<RelayConfigResponse>) {
    using engine::Member;
    using R = RelayConfigResponse;
    // tuple_cat yields one flat table, so the header's keys are looked up in the same JSON object
    // as the record's own. Some names return deeper down with another type: "modules" is a record
    // here but a map inside "optionalFeatures".
    return std::tuple_cat(Fields(std::type_identity<RelayReplyHeader>{}),
                          std::tuple{
                              Member("transports", &R::Transports),
                              Member("optionalFeatures", &R::OptionalFeatures),
                              Member("game", &R::Game),
                              Member("tickMs", &R::TickMs),
                              Member("utPerSt", &R::TicksPerSend),
                              Member("bufferMult", &R::BufferMultiplier),
                              Member("serverTimeMs", &R::ServerTimeMs),
                              Member("minProtocol", &R::MinimumProtocol),
                              Member("maxProtocol", &R::MaximumProtocol),
                              Member("capabilities", &R::Capabilities),
                              Member("modules", &R::Modules),
                              Member("policies", &R::Policies),
                              Member("limits", &R::Limits),
                              Member("playerProfiles", &R::PlayerProfiles),
                          });
}

constexpr auto Fields(std::type_identity<RelayAuthResponse>) {
    using engine::Member;
    using R = RelayAuthResponse;
    // This record has no header base, so "ok" is listed by hand, and the header's other keys are
    // ignored if they are sent.
    return std::tuple{
        Member("ok", &R::Ok),
        Member("userId", &R::UserId),
        Member("room", &R::CurrentRoom),
        Member("login", &R::Login),
        Member("display", &R::Display),
        Member("sessionToken", &R::SessionToken),
        Member("sessionExpiresIn", &R::SessionExpiresIn),
    };
}

constexpr auto Fields(std::type_identity<RelaySetPlayerProfileResponse>) {
    using engine::Member;
    using R = RelaySetPlayerProfileResponse;
    // The member's type sets the range. A "profileRev" of 5000000000 fits its 64 bits, while the
    // same number under "roomRev" is too large for an int and rejects the whole reply.
    return std::tuple_cat(Fields(std::type_identity<RelayReplyHeader>{}),
                          std::tuple{
                              Member("changed", &R::Changed),
                              Member("profileRev", &R::ProfileRevision),
                              Member("room", &R::Room),
                              Member("roomRev", &R::RoomRevision),
                              Member("generation", &R::Generation),
                          });
}

constexpr auto Fields(std::type_identity<RelayRoomOptional>) {
    using engine::Member;
    using R = RelayRoomOptional;
    // "modules" must be an array of strings, but "settings" may be any JSON value, because it is
    // kept as text.
    return std::tuple{
        Member("modules", &R::Modules),
        Member("settings", &R::Settings),
    };
}

constexpr auto Fields(std::type_identity<RelayRoomMeta>) {
    using engine::Member;
    using R = RelayRoomMeta;
    // "kind" and "visibility" keep their defaults only when they are absent or null; an empty
    // string that is sent replaces them.
    return std::tuple{
        Member("optional", &R::Optional),
        Member("name", &R::Name),
        Member("count", &R::Count),
        Member("max", &R::Max),
        Member("locked", &R::Locked),
        Member("kind", &R::Kind),
        Member("visibility", &R::Visibility),
        Member("minProtocol", &R::MinimumProtocol),
        Member("joinable", &R::Joinable),
        Member("generation", &R::Generation),
        Member("matchVersion", &R::MatchVersion),
    };
}

constexpr auto Fields(std::type_identity<RelayRoomsOnlineResponse>) {
    using engine::Member;
    using R = RelayRoomsOnlineResponse;
    // One room with a misfit value rejects the whole list, not just that room.
    return std::tuple_cat(Fields(std::type_identity<RelayReplyHeader>{}),
                          std::tuple{
                              Member("game", &R::Game),
                              Member("rooms", &R::Rooms),
                          });
}

constexpr auto Fields(std::type_identity<RelayRoomResponse>) {
    using engine::Member;
    using R = RelayRoomResponse;
    // "generation" and "matchVersion" occur both at this level and inside "meta". Each is looked
    // up in its own object, so neither overwrites the other.
    return std::tuple_cat(Fields(std::type_identity<RelayReplyHeader>{}),
                          std::tuple{
                              Member("room", &R::Room),
                              Member("meta", &R::Meta),
                              Member("joined", &R::Joined),
                              Member("snapshot", &R::Snapshot),
                              Member("full", &R::Full),
                              Member("rev", &R::Revision),
                              Member("generation", &R::Generation),
                              Member("syncSession", &R::SyncSession),
                              Member("error", &R::Error),
                              Member("message", &R::Message),
                              Member("recovery", &R::Recovery),
                              Member("retryAfterMs", &R::RetryAfterMs),
                          });
}

constexpr auto Fields(std::type_identity<RelaySendChatResponse>) {
    using engine::Member;
    using R = RelaySendChatResponse;
    return std::tuple_cat(Fields(std::type_identity<RelayReplyHeader>{}),
                          std::tuple{
                              Member("id", &R::MessageId),
                          });
}

constexpr auto Fields(std::type_identity<RelayChatMessage>) {
    using engine::Member;
    using R = RelayChatMessage;
    // "time" must be a string and "timeMs" a whole number; a number under "time" rejects the whole
    // reply.
    return std::tuple{
        Member("id", &R::Id),           Member("userId", &R::UserId), Member("user", &R::User),
        Member("message", &R::Message), Member("time", &R::Time),     Member("timeMs", &R::TimeMs),
    };
}

constexpr auto Fields(std::type_identity<RelayChatResponse>) {
    using engine::Member;
    using R = RelayChatResponse;
    return std::tuple_cat(Fields(std::type_identity<RelayReplyHeader>{}),
                          std::tuple{
                              Member("counter", &R::Counter),
                              Member("messages", &R::Messages),
                          });
}

constexpr auto Fields(std::type_identity<RelayPlayerQuality>) {
    using engine::Member;
    using R = RelayPlayerQuality;
    // The three measurements are doubles, so both 12 and 12.5 are accepted.
    return std::tuple{
        Member("userId", &R::UserId),     Member("rttMs", &R::RttMs),
        Member("jitterMs", &R::JitterMs), Member("sampleAgeMs", &R::SampleAgeMs),
        Member("source", &R::Source),
    };
}

constexpr auto Fields(std::type_identity<RelayRoomStatus>) {
    using engine::Member;
    using R = RelayRoomStatus;
    return std::tuple{
        Member("ok", &R::Ok),
        Member("generation", &R::Generation),
        Member("players", &R::Players),
    };
}

namespace {

// Carries no detail, since TryDeserialize catches it and reports only that there is no record.
struct WrongType {};

/// Reads the fields of a record from one JSON object, and throws WrongType at the first that does
/// not fit.
class ObjectReader {
public:
    // Only a reference is kept, so the JSON must outlive the reader. The check comes before any
    // lookup: a reply of [] or 5 is refused here.
    explicit ObjectReader(const Json& object) : object(object) { Require(object.is_object()); }

    template <engine::HasFields Record>
    void Fill(Record& record) const {
        // The loop runs over the table and not over the JSON, which is why keys without a field go
        // unnoticed.
        engine::ForEachField<Record>([&](const auto& field) {
            const auto found = object.find(field.key);
            // An absent key leaves the member as it was, which in a new record is its default.
            if (found != object.end()) Read(*found, record.*field.member);
        });
    }

private:
    static void Require(bool fits) {
        if (!fits) throw WrongType();
    }

    template <class T>
    static void Read(const Json& value, T& field) {
        // Null counts as absent. The test sits in front of the overloads, so it covers fields,
        // array items and map values alike.
        if (!value.is_null()) ReadPresent(value, field);
    }

    // Kinds are not converted into each other: neither 1 nor "true" passes for a bool.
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
        // The parser keeps whole numbers from 0 up as unsigned and those below 0 as signed, so
        // each must be range-checked in its own kind. For an int, 2147483647 fits, 2147483648 does
        // not, and -1 takes the signed branch. A number written as 5.0 is a floating-point value
        // and is refused.
        Require(value.is_number_unsigned()
                    ? std::in_range<Int>(value.get<std::uint64_t>())
                    : value.is_number_integer() && std::in_range<Int>(value.get<std::int64_t>()));
        // The range is checked by now, so the narrowing loses nothing.
        field = value.get<Int>();
    }
    static void ReadPresent(const Json& value, std::string& field) {
        Require(value.is_string());
        field = value.get<std::string>();
    }
    static void ReadPresent(const Json& value, RawJson& field) {
        // Any kind of value is accepted. The text is written anew from the parsed value, so its
        // spacing may differ from what the relay sent.
        field.text = engine::WriteJson(value);
    }
    template <class T>
    static void ReadPresent(const Json& value, std::optional<T>& field) {
        // The value is created first and then filled. Null never gets this far, so in a finished
        // record an optional holds a value exactly when the relay sent one.
        ReadPresent(value, field.emplace());
    }
    template <class T>
    static void ReadPresent(const Json& value, std::vector<T>& field) {
        Require(value.is_array());
        // A null item still adds a default element, which keeps length and positions: ["a",null]
        // gives "a" and an empty string.
        for (const Json& item : value) Read(item, field.emplace_back());
    }
    template <class T>
    static void ReadPresent(const Json& value, std::map<std::string, T>& field) {
        Require(value.is_object());
        // The entry is created before Read looks at the item, so {"chat":null} in a map of bools
        // yields "chat" with false.
        for (const auto& [key, item] : value.items()) Read(item, field[key]);
    }
    template <engine::HasFields Record>
    static void ReadPresent(const Json& value, Record& field) {
        // The new reader checks that the value is an object. Its Fill may come back here for
        // deeper records, but how deep is set by the record types and not by the JSON.
        ObjectReader(value).Fill(field);
    }

    const Json& object;
};

}  // namespace

template <class Record>
std::optional<Record> TryDeserialize(std::string_view json) {
    const std::optional<Json> parsed = engine::ParseJson(json);
    if (!parsed) return std::nullopt;
    try {
        // The record is local, so whatever was filled before a throw is dropped with it.
        Record record;
        ObjectReader(*parsed).Fill(record);
        return record;
    } catch (WrongType) {
        return std::nullopt;
    }
}

// The template's body is visible only in this file, so a record that callers ask for needs a line
// here, or the program will not link. Records that occur only inside others, such as
// RelayRoomMeta, need none.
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
    // The operator [] would insert a missing name and cannot be used in a const method, hence
    // find.
    const auto quality = Modules.find("connectionQuality");
    // The module must be both listed and true. An absent version stays 0 and so gives false.
    return Version == 1 && quality != Modules.end() && quality->second;
}

RoomSummary RelayRoomMeta::ToSummary() const {
    // The values go by position, so their order must follow RoomSummary. A count of -3 becomes 0,
    // while MinimumProtocol passes unchanged; Optional and MatchVersion are not handed on.
    return {Name, std::max(0, Count), std::max(0, Max), Visibility, Locked,
            Kind, Joinable,           MinimumProtocol,  Generation};
}

RoomChatMessage RelayChatMessage::ToMessage() const {
    // These go by position too. Every message is marked as a player's. The last std::max names its
    // type because 0 is an int and TimeMs is not, and it could not deduce one type from the two.
    return {std::max(0, Id),
            std::max(0, UserId),
            User,
            Message,
            RoomChatMessageKind::Player,
            Time,
            std::max<std::int64_t>(0, TimeMs)};
}

}  // namespace QRX::Multiplayer
