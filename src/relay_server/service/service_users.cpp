/*
 * Tells clients what the relay offers, signs them in and keeps their profiles. Config needs no
 * account and reports the settings. Auth turns a token, given or newly made, into an account
 * through SignIn, whose callback binds the user to the socket and answers. SetPlayerProfile then
 * works on that signed-in user, queues a changed profile for the store and passes it to the user's
 * room under the room's lock.
 */
#include "relay_server/service/service.h"

#include <nlohmann/json.hpp>

#include "wire/room/player_profiles.h"
#include "wire/room/validator.h"

namespace QRX::Relay {

using engine::Json;
using namespace Multiplayer;

namespace {

constexpr int tokenBytes = 32;

}  // namespace

void Service::Config(const Call& call) {
    if (call.peer) {
        // ReceiveUploadFrame reads this version under the same lock, to word its refusals for the
        // client.
        const std::lock_guard guard(call.peer->lock);
        call.peer->matchVersion = call.matchVersion;
    }

    // A list made up of pairs that begin with a string becomes a JSON object, while a list of
    // plain strings, as for the capabilities below, becomes an array. The push_back further down
    // needs that array.
    Json config{
        {"game", settings.game}, {"tickMs", settings.tickMs}, {"utPerSt", settings.ticksPerSend},
        {"bufferMult", 1},       {"serverTimeMs", UtcMs()},   {"minProtocol", 4},
        {"maxProtocol", 4}};
    config["capabilities"] = {"matchVersions",   "bearerSessions",    "jsonChat",
                              "roomGenerations", "removalTombstones", "recoveryHints"};
    config["modules"] = {{"chat", settings.chat},
                         {"roomsOnline", true},
                         {"roomState", settings.roomState},
                         {"customRooms", true},
                         {"playerProfiles", settings.playerProfiles}};
    config["policies"] = {{"roomStateWrite", settings.roomState ? "owner" : "disabled"},
                          {"autoRoomMinProtocol", 4},
                          {"customRoomMinProtocol", 4}};
    config["limits"] = {{"maxPlayers", settings.maxPlayers},
                        {"maxRooms", settings.maxRooms},
                        {"maxRequestBytes", settings.maxRequestBytes},
                        {"maxMessageBytes", settings.maxMessageBytes},
                        {"maxOnlineDataBytes", settings.maxOnlineDataBytes},
                        {"sessionTtl", settings.sessionTtl},
                        {"offlineAfter", settings.offlineAfter}};
    config["transports"]["websocket"] = {{"enabled", settings.webSocket},
                                         {"path", socketPath},
                                         {"version", 1},
                                         {"subprotocol", subprotocol},
                                         {"tickMs", settings.tickMs}};

    Json& optional = config["optionalFeatures"];
    optional["version"] = 1;
    // The module's flag is sent whether on or off, but its capabilities are listed only when it is
    // on.
    optional["modules"]["connectionQuality"] = settings.connectionQuality;
    if (settings.connectionQuality)
        optional["capabilities"] = Json::array({"connectionQuality.v1", "roomStatus.v1"});

    if (settings.playerProfiles) {
        config["capabilities"].push_back(PlayerProfileProtocol::Capability);
        config["playerProfiles"] = {{"wireVersion", PlayerProfileProtocol::WireVersion},
                                    {"encoding", PlayerProfileProtocol::EncodingName},
                                    {"maxBytes", settings.maxProfileBytes},
                                    {"minProtocol", 4}};
    }
    Answer(call, std::move(config));
}

// The login proves nothing, so only a token leads back to an account.
void Service::Auth(const Call& call) {
    // Counted in seconds, while UtcMs gives milliseconds. With the default sessionTtl of 2592000,
    // a token lasts 30 days from this sign-in, and each later sign-in computes a new expiry.
    const std::int64_t now = UtcMs() / 1000, expiresAt = now + settings.sessionTtl;
    std::string token(call.fields["SessionToken"]);
    const bool fresh = token.empty();
    if (fresh) {
        // Only a client without a token is charged here, against its address, since it has no user
        // yet to charge.
        Spend(addresses[call.address].newUsers, settings.newUsers);
        token = RandomText(tokenBytes);
    }
    // SignIn gets the hash alone; the token itself goes back to the client in the answer.
    const std::string hash = HashToken(token);
    // Captures by value, so the callback does not depend on this call's local variables.
    SignIn(call, {hash, expiresAt, fresh}, [=, this](const std::optional<StoredAccount>& found) {
        // A fresh token without an account means that none could be made, so the client is told to
        // back off for 30000 ms. An unknown token that the client brought along means an expired
        // session, and it must sign in anew.
        if (!found && fresh)
            throw Refusal{"ServerFull", "The multiplayer service takes no more players.", "backoff",
                          30'000};
        // UserID is optional: when absent, the fallback equals the found id and the test passes. A
        // UserID of another account is refused even with a valid token.
        if (!found || call.fields.Number("UserID", found->id) != found->id)
            throw Refusal{"BadSession", "The multiplayer session has expired.", "reauth"};
        const int userId = found->id;
        Adopt(hash, *found);
        const std::string display =
            QrxMultiplayerValidator::SanitizeDisplay(call.fields["Display"]);
        if (call.peer) {
            const std::lock_guard guard(call.peer->lock);
            // When the socket changes to another account, the seat of the former one is dropped,
            // or its frames would go to a room that the new user never joined. Signing in again as
            // the same user keeps the seat.
            if (std::exchange(call.peer->userId, userId) != userId) {
                call.peer->syncSession.clear();
                call.peer->seatNumber = 0;
                call.peer->seat.reset();
                call.peer->home.clear();
            }
            call.peer->display = display;
        }
        const User& user = UserOf(userId);
        // The room is the one held on this relay, else the one known elsewhere, else an empty
        // code, so that a returning client can find its way back.
        Answer(call, {{"userId", userId},
                      {"sessionToken", token},
                      {"sessionExpiresIn", settings.sessionTtl},
                      {"room", user.room        ? user.room->charter.code
                               : user.elsewhere ? user.elsewhere->code
                                                : ""},
                      {"login", QrxMultiplayerValidator::SanitizeId(call.fields["Login"], false, 64,
                                                                    "guest")},
                      {"display", display}});
    });
}

void Service::SetPlayerProfile(const Call& call) {
    if (!settings.playerProfiles)
        throw Refusal{"FeatureDisabled", "This relay keeps no player profiles."};
    const std::string_view payload = call.fields["ProfileData"];
    std::string text;
    int bytes = 0;
    // The decoded text and its size serve only as proof that the payload is valid; it is kept and
    // compared in its encoded form.
    if (call.fields.Number("PlayerProfileVersion") != PlayerProfileProtocol::WireVersion ||
        !PlayerProfileProtocol::TryDecodeUtf8(payload, settings.maxProfileBytes, text, bytes)) {
        throw Refusal{"InvalidProfile", "The player profile is malformed or too large."};
    }

    User& user = UserOf(call.userId);
    const bool changed = payload != user.profile.payload;
    if (changed) {
        // Time-based, so that a revision keeps rising when the user moves to another relay that
        // shares the store, even before the last one's write has reached it.
        const std::int64_t revision = std::max(user.profile.revision + 1, UtcMs() * 1000);
        user.profile = {revision, std::string(payload)};
        // Keyed by user, so a newer profile replaces one of the same user that still waits to be
        // written.
        profilesToStore[call.userId] = {call.userId, revision, user.profile.payload};
        StoreProfiles();
    }
    Json reply{{"changed", changed}, {"profileRev", user.profile.revision}, {"roomRev", 0}};
    if (Room* room = user.room) {
        const std::lock_guard guard(room->lock);
        // Set before Revision is read and under the same lock, so the reply describes the room
        // with the new profile in it.
        if (changed) room->SetProfile(*room->Find(call.userId), user.profile);
        reply.update({{"room", room->charter.code},
                      {"roomRev", room->Revision()},
                      {"generation", room->generation}});
    }
    Answer(call, std::move(reply));
}

}  // namespace QRX::Relay
