/*
 * Keeps a table of round trips per user, each with its own expiry, and refills it through one
 * chain of requests at a time. Samples flow only while both the room's modules and the server's
 * features allow it. On a WebSocket, TickConnectionQuality asks for the room status directly;
 * otherwise it pings, reports the result and then asks. Replies pass through SendQualityControl,
 * which drops those from an earlier room or epoch. The in-flight flag spans the whole chain, so
 * every way out of it has to clear the flag.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/uuid.h"
#include "engine/scene/time.h"
#include "localization/ui_localization.h"
#include "online/session/session_internals.h"

// Round trips of the room's members: measured by the relay on the WebSocket, or pinged and
// reported by each client over form posts, and shown per player.

namespace QRX::Multiplayer {

using namespace engine;

namespace {

constexpr double MaximumRoundTripMs = 60000;

// Missing, malformed or non-integer settings give the fallback, while integers out of range are
// clamped. For QualityIntervalMs, 500 becomes 1000, but the string "500" gives 2000.
int ReadQualitySetting(const std::optional<RelayRoomOptional>& optional, const char* name,
                       int fallback, int low, int high) {
    if (!optional || optional->Settings.text.empty()) return fallback;
    const std::optional<Json> settings = ParseJson(optional->Settings.text);
    if (!settings || !settings->is_object()) return fallback;
    const auto member = settings->find(name);
    if (member == settings->end() || !member->is_number_integer()) return fallback;
    // Clamped as a 64-bit value before the cast, so 5000000000 becomes the upper bound instead of
    // wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(member->get<std::int64_t>(), low, high));
}

}  // namespace

void QrxMultiplayerSession::BeginConnectionQuality(
    const std::optional<RelayRoomOptional>& optional) {
    // Runs before the module check, so samples of a previous room vanish even when the new one
    // does not offer the feature.
    ResetConnectionQuality();
    if (!optional ||
        std::ranges::find(optional->Modules, "connectionQuality") == optional->Modules.end())
        return;
    in->roomQualityEnabled = true;
    in->qualityIntervalMs = ReadQualitySetting(optional, "QualityIntervalMs", 2000, 1000, 60000);
    in->qualityStaleMs = ReadQualitySetting(optional, "QualityStaleMs", 10000, 2000, 120000);
    RefreshConnectionQualityAvailability();
}

void QrxMultiplayerSession::ResetConnectionQuality() {
    in->roomQualityEnabled = false;
    StopConnectionQuality();
}

// Raising the epoch orphans requests still on their way: their replies can neither fill the table
// nor clear the flag of a newer request. The room's own switch stays set, so
// RefreshConnectionQualityAvailability can start again later.
void QrxMultiplayerSession::StopConnectionQuality() {
    qualityAvailable = false;
    in->qualityRequestInFlight = false;
    ++in->qualityEpoch;
    in->connectionQuality.clear();
    in->nextQualityExpiryAt = Internals::Never;
    ConnectionQualityChanged.Raise();
}

void QrxMultiplayerSession::RefreshConnectionQualityAvailability() {
    const auto& features = in->serverConfig ? in->serverConfig->OptionalFeatures : std::nullopt;
    const bool wanted = in->roomQualityEnabled && features && features->HasQuality();
    // Acts only on a change, so repeated calls neither empty the table nor subscribe twice.
    if (wanted == qualityAvailable) return;
    if (!wanted) return StopConnectionQuality();
    qualityAvailable = true;
    ++in->qualityEpoch;
    in->nextQualityAt = 0;
    ConnectionQualityChanged.Raise();
    if (!relayClient->UsesWebSocket()) return;
    // The reply to the subscription is read as a first status, and the flag keeps the tick from
    // asking for another meanwhile.
    in->qualityRequestInFlight = true;
    SendQualityControl("SubscribeRoomUpdates", {{"Channels", "status"}},
                       [this](const std::string& body) {
                           in->qualityRequestInFlight = false;
                           ParseConnectionStatus(body);
                       });
}

// Captures the operation, room, session and generation at sending and compares them again on
// reply. On success the flag is left set, because the callback may continue the chain; the
// callback must clear it when the chain ends.
void QrxMultiplayerSession::SendQualityControl(std::string request, FormFields fields,
                                               std::function<void(const std::string&)> success) {
    const int operation = operationVersion, epoch = in->qualityEpoch;
    const std::string room = currentRoom, sync = syncSession, generation = roomGeneration;
    const auto unchanged = [=, this] {
        return in->qualityEpoch == epoch && IsCurrentOperation(operation) && IsJoined() &&
               currentRoom == room && syncSession == sync && roomGeneration == generation;
    };
    relayClient->QualityControl(
        std::move(request), Seat(), credentials, fields,
        [=, this](const std::string& body) {
            if (unchanged() && qualityAvailable) return success(body);
            // A reply of this run that outlived its room generation still ends the request.
            if (in->qualityEpoch == epoch) in->qualityRequestInFlight = false;
        },
        [=, this](const RelayError& error) {
            // Compared by epoch alone: a failure from an older epoch must not release a request
            // that a newer one has started.
            if (in->qualityEpoch == epoch) in->qualityRequestInFlight = false;
            if (!unchanged()) return;
            // A refusal of the feature stops quality for good, while transport and session errors
            // go to the session's general handling. Anything else costs only this round, with a
            // wait if the relay names one: 1500 ms moves the next request to 1.5 s from now.
            if (error.Code == "FeatureDisabled" || error.Code == "UnsupportedFeatures")
                return StopConnectionQuality();
            if (error.IsTransportError || error.Recovery == RelayRecoveryAction::Reauthenticate ||
                error.Recovery == RelayRecoveryAction::Rejoin || error.Code == "TransportChanged")
                return HandleRuntimeError(error);
            if (error.RetryAfterMs > 0)
                in->nextQualityAt = Time::Real() + error.RetryAfterMs / 1000.0;
        });
}

void QrxMultiplayerSession::TickConnectionQuality(double now) {
    if (!qualityAvailable || state == MultiplayerSessionState::Reconnecting ||
        state == MultiplayerSessionState::Leaving || state == MultiplayerSessionState::Error)
        return;
    // Nothing arrives when a sample goes stale, so the event is raised here to let displays
    // update. With expiries at 10 and 14, a tick at 10.2 raises it and sets the next expiry to 14.
    // Expired entries stay in the table, and GetPlayerPingMs rejects them.
    if (now >= in->nextQualityExpiryAt) {
        in->nextQualityExpiryAt = Internals::Never;
        for (const auto& [userId, sample] : in->connectionQuality) {
            if (sample.ExpiresAt > now)
                in->nextQualityExpiryAt = std::min(in->nextQualityExpiryAt, sample.ExpiresAt);
        }
        ConnectionQualityChanged.Raise();
    }
    if (in->qualityRequestInFlight || now < in->nextQualityAt) return;
    const bool socket = relayClient->UsesWebSocket();
    // Without a WebSocket, pinging waits until the relay has acknowledged at least one update.
    if (!socket && in->lastAcknowledgedSequence <= 0) return;
    in->qualityRequestInFlight = true;
    // The interval runs from the start of a chain, so one that outlasts it is followed by the next
    // at the first tick after it ends.
    in->nextQualityAt = now + in->qualityIntervalMs / 1000.0;
    if (socket) return RequestConnectionStatus();

    const std::string nonce = Uuid::Generate().ToHex();
    const double sentAt = Time::Real();
    SendQualityControl("Ping", {{"Nonce", nonce}}, [this, nonce, sentAt](const std::string& body) {
        if (!IsPingEcho(body, nonce)) {
            in->qualityRequestInFlight = false;
            return;
        }
        // A reply after 0.0834 s gives 83.4 ms, and the cast below reports it as 83.
        const double roundTrip =
            std::clamp((Time::Real() - sentAt) * 1000.0, 0.0, MaximumRoundTripMs);
        SendQualityControl("ReportConnectionQuality",
                           {{"RttMs", std::to_string(static_cast<long long>(roundTrip))}},
                           [this](const std::string&) { RequestConnectionStatus(); });
    });
}

bool QrxMultiplayerSession::IsPingEcho(std::string_view body, std::string_view nonce) {
    const std::optional<Json> reply = ParseJson(body);
    if (!reply || !reply->is_object()) return false;
    const auto ok = reply->find("ok");
    const auto echoed = reply->find("nonce");
    // The types are tested before the values are read, since the JSON library throws on a typed
    // read that does not match.
    return ok != reply->end() && ok->is_boolean() && ok->get<bool>() && echoed != reply->end() &&
           echoed->is_string() && echoed->get_ref<const std::string&>() == nonce;
}

void QrxMultiplayerSession::RequestConnectionStatus() {
    SendQualityControl("GetRoomStatus", {}, [this](const std::string& body) {
        in->qualityRequestInFlight = false;
        ParseConnectionStatus(body);
    });
}

void QrxMultiplayerSession::ParseConnectionStatus(const std::string& body) {
    // A body that cannot be read leaves the previous samples in place until they expire.
    if (const std::optional<RelayRoomStatus> status = TryDeserialize<RelayRoomStatus>(body))
        ApplyConnectionStatus(*status);
}

// A status for another generation, with no players or with more than the room holds, is ignored as
// a whole. Otherwise it replaces the table, so a player who is absent or has an unusable entry
// loses the old sample.
void QrxMultiplayerSession::ApplyConnectionStatus(const RelayRoomStatus& status) {
    if (!qualityAvailable || !status.Ok || status.Generation != roomGeneration ||
        state == MultiplayerSessionState::Reconnecting || status.Players.empty() ||
        static_cast<int>(status.Players.size()) > Config().RoomCapacity)
        return;
    in->connectionQuality.clear();
    in->nextQualityExpiryAt = Internals::Never;
    const double now = Time::Real();
    for (const RelayPlayerQuality& player : status.Players) {
        if (player.UserId <= 0 || !player.RttMs || !player.SampleAgeMs) continue;
        const double rtt = *player.RttMs, age = *player.SampleAgeMs;
        if (!std::isfinite(rtt) || !std::isfinite(age) || rtt < 0 || rtt > MaximumRoundTripMs ||
            age < 0 || age >= in->qualityStaleMs)
            continue;
        if (player.Source != "ws-measured" && player.Source != "http-reported") continue;
        // The age already spent is deducted: with a limit of 10000 ms, a sample 4000 ms old lives
        // 6 more seconds. One aged exactly 10000 was skipped above.
        const double expiresAt = now + (in->qualityStaleMs - age) / 1000.0;
        in->connectionQuality[player.UserId] = {rtt, expiresAt};
        in->nextQualityExpiryAt = std::min(in->nextQualityExpiryAt, expiresAt);
    }
    ConnectionQualityChanged.Raise();
}

std::optional<float> QrxMultiplayerSession::GetPlayerPingMs(int userId) const {
    if (!qualityAvailable || state == MultiplayerSessionState::Reconnecting ||
        state == MultiplayerSessionState::Error)
        return std::nullopt;
    const auto found = in->connectionQuality.find(userId);
    if (found == in->connectionQuality.end() || Time::Real() >= found->second.ExpiresAt)
        return std::nullopt;
    return static_cast<float>(found->second.RttMs);
}

// Empty text means that there is nothing to show at all; a dash from RoundTripText means the
// feature is on but has no fresh sample for this user.
std::string QrxMultiplayerSession::PlayerPingText(int userId) const {
    if (!IsJoined() || !qualityAvailable) return "";
    return RoundTripText(GetPlayerPingMs(userId));
}

std::string QrxMultiplayerSession::RoundTripText(std::optional<float> pingMs) {
    if (!pingMs) return "\u2014";
    return fmt::format("{} {}", static_cast<long long>(RoundHalfEven(static_cast<double>(*pingMs))),
                       Localization::QrxUiLocalization::Text("units.milliseconds"));
}

}  // namespace QRX::Multiplayer
