/*
 * Serves members seated in a room: their uploads, chat, pings, round-trip reports and status
 * requests. Call handlers obtain a Place, which bundles the room, the member and the held room
 * lock, so the room cannot change under them while the Place lives. A call with a peer is matched
 * by that socket's sync session, another by room code, match version and, where asked,
 * ClientSession. Upload frames take a separate route and lock the room themselves. Failed checks
 * leave as a thrown Refusal.
 */
#include "relay_server/service/service.h"

#include <nlohmann/json.hpp>

#include "engine/core/text.h"
#include "wire/room/room_chat.h"

namespace QRX::Relay {

using engine::Json;

namespace {

constexpr int longestRoundTripMs = 60'000;
constexpr std::size_t longestNonce = 64;

void RequireModule(bool on) {
    if (!on) throw Refusal{"FeatureDisabled", "This feature is switched off here."};
}

bool HasControlCharacters(std::string_view text) {
    // Judged by code point, so the bytes of one multi-byte character are never tested separately.
    for (char32_t character : engine::CodePoints(text)) {
        if (engine::IsControl(character)) return true;
    }
    return false;
}

}  // namespace

Refusal Service::NotInRoom() {
    return {"NotInRoom", "You are no longer in the room.", "rejoin"};
}

// A userId of 0 means that nobody has signed in on this socket, so no user is looked up. The lock
// is taken before the seat is searched for and moves into the returned Place.
Service::Place Service::PlaceOf(const Peer& peer) {
    Room* room = peer.userId ? UserOf(peer.userId).room : nullptr;
    if (!room) throw NotInRoom();
    std::unique_lock guard(room->lock);
    Member& member = MemberOf(*room, peer);
    return {*room, member, std::move(guard)};
}

Member& Service::MemberOf(Room& room, const Peer& peer) const {
    Member* member = room.Find(peer.userId);
    // A differing syncSession means the peer holds an older seat of the same user, which must not
    // act for the newer one.
    if (!member || member->syncSession != peer.syncSession) throw NotInRoom();
    return *member;
}

Service::Place Service::PlaceOf(const Call& call, bool needsSyncSession) {
    if (call.peer) return PlaceOf(*call.peer);
    Room* room = UserOf(call.userId).room;
    if (!room || room->charter.code != call.fields["RoomID"] ||
        room->charter.matchVersion != call.matchVersion)
        throw NotInRoom();
    std::unique_lock guard(room->lock);
    // Relies on a user's room pointer being set only while that user has a seat there, hence the
    // unchecked dereference.
    Member& member = *room->Find(call.userId);
    if (needsSyncSession && call.fields["ClientSession"] != member.syncSession) throw NotInRoom();
    if (member.onSocket)
        throw Refusal{"TransportChanged", "The room was joined over another connection.", "rejoin"};
    return {*room, member, std::move(guard)};
}

Service::Place Service::PlaceWithQuality(const Call& call) {
    Place place = PlaceOf(call, true);
    // Asks the room's own charter, not the relay's settings as chat does.
    RequireModule(place.room.charter.hasQuality);
    return place;
}

std::optional<OnlineData> Service::CheckUpload(const Upload& upload) const {
    // An upload over the limit is never parsed and yields nullopt; one of exactly the limit is
    // still checked.
    return std::ssize(upload.data) <= settings.maxOnlineDataBytes ? OnlineData::Check(upload.data)
                                                                  : std::nullopt;
}

// The caller must hold the room's lock.
void Service::TakeUpload(Room& room, Member& member, const Upload& upload,
                         const std::optional<OnlineData>& data) const {
    Spend(member.uploads, settings.uploads);
    room.Receive(member, upload, data, Now());

    const bool mayWriteState = settings.roomState && member.userId == room.charter.ownerId;
    // Keep this order of tests: data may be empty, and is dereferenced only after Receive has left
    // the upload marked as accepted. Only the room's owner may write its state, and an empty
    // roomState leaves the old one in place.
    if (member.lastUploadAccepted && mayWriteState && !data->roomState.empty())
        room.SetState(data->roomState);
}

void Service::UpdateUser(const Call& call) {
    const Place place = PlaceOf(call, true);
    const Upload upload = Upload::FromFields(call.fields);
    TakeUpload(place.room, place.member, upload, CheckUpload(upload));
    call.respond(place.room.RuntimeSnapshot(place.member));
}

// Its answer is the room's next push. It runs beside any call, so it finds the seat through the
// socket and the room alone, never through the users.
void Service::ReceiveUploadFrame(Peer& peer, const Frame& frame) {
    std::shared_ptr<Room> room;
    int matchVersion = 0, userId = 0;
    std::string home;
    std::uint64_t relayedAs = 0;
    {
        // Copies what is needed and releases the peer's lock before the room's is taken, so the
        // two are not held together here. The shared_ptr keeps the room alive meanwhile.
        const std::lock_guard guard(peer.lock);
        room = peer.seat.lock();
        matchVersion = peer.matchVersion;
        userId = peer.userId;
        home = peer.home;
        relayedAs = peer.relayedAs;
    }
    // With a home set, the seat is on another relay of the cluster, which gets the upload
    // unprocessed.
    if (!home.empty() && cluster) return PassUpload(home, relayedAs, *frame.upload);
    try {
        if (!room) throw NotInRoom();
        const std::lock_guard guard(room->lock);
        Member* member = room->Find(userId);
        // The user may since have taken the seat through another socket; frames from the old one
        // are refused.
        if (!member || member->Socket().get() != &peer) throw NotInRoom();
        TakeUpload(*room, *member, *frame.upload, frame.data);
    } catch (const Refusal& refusal) {
        peer.Send(RefusalText("UpdateUserONLINE", matchVersion, refusal));
    }
}

void Service::SendChat(const Call& call) {
    RequireModule(settings.chat);
    const Place place = PlaceOf(call, false);
    std::string text, error;
    if (!Multiplayer::RoomChatTextPolicy::TryNormalizeOutgoing(
            call.fields["Message"], settings.maxMessageBytes, text, error))
        throw Refusal{"BadMessage", error};
    if (HasControlCharacters(text))
        throw Refusal{"BadMessage", "The message cannot contain control characters."};
    // Charged after both text checks, so a refused message does not use up the allowance.
    Spend(UserOf(call.userId).chatLines, settings.chatLines);
    Answer(call, {{"id", place.room.AddChatLine(place.member, std::move(text), UtcMs())}});
}

void Service::GetChat(const Call& call) {
    RequireModule(settings.chat);
    // The temporary Place lasts to the end of the statement, so the room stays locked while its
    // chat is read.
    Answer(call, PlaceOf(call, false).room.Chat());
}

void Service::Ping(const Call& call) {
    PlaceWithQuality(call);
    if (call.fields["Nonce"].size() > longestNonce)
        throw Refusal{"BadRequest", "The nonce is too long."};
    Answer(call, {{"nonce", call.fields["Nonce"]}});
}

void Service::ReportQuality(const Call& call) {
    const Place place = PlaceWithQuality(call);
    // Without a usable RttMs the fallback of -1 fails the range check below. Both ends count: 0
    // and 60000 pass, 60001 does not.
    const int ms = call.fields.Number("RttMs", -1);
    if (ms < 0 || ms > longestRoundTripMs)
        throw Refusal{"BadRequest", "The round trip must be from 0 to 60000 ms."};
    place.member.roundTrip.Note(ms, Now());
    Answer(call, Json::object());
}

void Service::GetRoomStatus(const Call& call) {
    Answer(call, PlaceWithQuality(call).room.Status(Now()));
}

void Service::SubscribeRoomUpdates(const Call& call) {
    const Place place = PlaceWithQuality(call);
    // Any value other than exactly "status" ends the subscription, so this call also serves to
    // unsubscribe.
    place.member.followsStatus = call.fields["Channels"] == "status";
    Answer(call, place.room.Status(Now()));
}

}  // namespace QRX::Relay
