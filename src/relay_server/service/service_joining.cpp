/*
 * Takes the room requests, which list, create, join and leave rooms, and opens and closes the
 * rooms behind them. A join ends in Admit, which seats the user here, or in JoinThere, which hands
 * the call to the relay that has the room. Password hashing and cluster claims run through Later,
 * so what follows them looks the room up again by its code instead of keeping a reference. Each
 * room stands both in the map of rooms and in one share, and has to enter and leave the two
 * together. A room's lock guards its members, a share's lock its list of rooms.
 */
#include "relay_server/service/service.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "wire/room/player_profiles.h"
#include "wire/room/validator.h"

namespace QRX::Relay {

using engine::Json;
using namespace Multiplayer;

namespace {

Refusal RoomNotFound() {
    return {"RoomNotFound", "Room not found."};
}

Refusal WrongPassword() {
    return {"WrongPassword", "Wrong room password."};
}

Refusal RoomExists() {
    return {"RoomExists", "A room with this code already exists."};
}

// A code that the sanitizer would alter is refused, so nobody ends up in a room under another code
// than the one they sent.
std::string RoomCodeOf(const Fields& fields) {
    std::string code, error;
    if (!QrxMultiplayerValidator::TrySanitizeRoomCode(fields["RoomID"], code, error) ||
        code != fields["RoomID"]) {
        throw Refusal{
            "BadRoomID",
            "Room code must contain 3-24 letters, numbers, dots, dashes, or underscores."};
    }
    return code;
}

// An empty result has a meaning of its own: Create opens a room without a password, JoinLocked
// counts it as wrong.
std::string PasswordOf(const Fields& fields) {
    std::string password, error;
    if (!QrxMultiplayerValidator::TrySanitizePassword(fields["Password"], password, error))
        throw Refusal{"BadPassword", error};
    return password;
}

/// "Lobby", "Lobby-2", "Lobby-3" and on: each a valid code of its own, to be rejoined by.
std::string AutomaticCode(const std::string& base, int number) {
    // A stem of 18 leaves space for a dash and five digits within the 24 characters a code may
    // have. Number 1 is the base itself, uncut.
    constexpr int longestStem = 18;
    return number == 1
               ? base
               : fmt::format("{}-{}",
                             QrxMultiplayerValidator::SanitizeRoomCode(base, longestStem, ""),
                             number);
}

}  // namespace

void Service::RoomsOnline(const Call& call) {
    Json listed = Json::array();
    for (const auto& [key, room] : rooms) {
        if (!room->charter.listed || room->charter.matchVersion != call.matchVersion) continue;
        const std::lock_guard guard(room->lock);
        listed.push_back(room->Meta());
    }
    for (const auto& [key, room] : elsewhere) {
        // A room here wins over a listing under the same key, which dates from the last beat, so
        // no code is shown twice.
        if (key.first != call.matchVersion || rooms.contains(key)) continue;
        if (std::optional<Json> meta = engine::ParseJson(room.meta)) listed.push_back(*meta);
    }
    Answer(call, {{"game", settings.game}, {"rooms", std::move(listed)}});
}

void Service::CreateRoom(const Call& call) {
    // Both fields are checked before the join is paid for, so a malformed request costs the user
    // nothing.
    const std::string code = RoomCodeOf(call.fields), password = PasswordOf(call.fields);
    Spend(UserOf(call.userId).joins, settings.joins);
    Create(call, code, password, [](const std::string&) { throw RoomExists(); });
}

// In a cluster the code is claimed among all relays before the room opens; `taken` is told who
// had it already.
void Service::Create(const Call& call, const std::string& code, const std::string& password,
                     const std::function<void(const std::string& owner)>& taken) {
    if (FindRoom(call, code)) throw RoomExists();
    // Both ways end here: at once with a null hash for an open room, or after the hashing for a
    // locked one.
    const auto open = [=, this](std::shared_ptr<const PasswordHash> hash) {
        if (!cluster) return Admit(call, OpenRoom(call, code, call.userId, std::move(hash)));
        // Another call of this relay may have opened the room while the code was claimed.
        const auto claimed = [=, this] {
            // Given this relay's own id, JoinRoom's callback joins the room that has appeared,
            // while CreateRoom's refuses.
            if (FindRoom(call, code)) return taken(cluster->Id());
            Admit(call, OpenRoom(call, code, call.userId, hash));
        };
        Claim(call, code, claimed, taken);
    };
    if (password.empty()) return open(nullptr);

    Spend(addresses[call.address].passwordHashes, settings.passwordHashes);
    // Holds the result between the two steps: the work fills it and the continuation reads it,
    // each through its own copy of the outer pointer.
    const auto hash = std::make_shared<std::shared_ptr<const PasswordHash>>();
    Later(
        call, Work::Hash, [=] { *hash = std::make_shared<PasswordHash>(password); },
        [=] { open(*hash); });
}

void Service::JoinRoom(const Call& call) {
    const std::string code = RoomCodeOf(call.fields);
    // A relayed call has had its room chosen by its edge. Taking it as exact, without creating,
    // keeps it from being passed on once more.
    const bool automatic = call.fields["JoinMode"] == "auto" && !call.relayed;
    const bool create = call.fields.Flag("CreateIfMissing") && !call.relayed;
    Room* room = FindRoom(call, code);
    // CreateRoom pays for the join itself, so this has to come before the payment below, or the
    // user would pay twice.
    if (!automatic && !room && create && !cluster) return CreateRoom(call);

    if (!call.relayed) Spend(UserOf(call.userId).joins, settings.joins);
    if (automatic) return JoinAutomatic(call, code);
    if (!room && cluster && !call.relayed) {
        // Locate calls this for other relays only, but Create may also name this one, when the
        // room was opened here during the claim.
        const auto there = [=, this](const std::string& owner) {
            if (owner != cluster->Id()) return JoinThere(call, owner, code, false);
            Room* here = FindRoom(call, code);
            if (!here) throw RoomNotFound();
            JoinHere(call, *here);
        };
        if (create) return Create(call, code, PasswordOf(call.fields), there);
        return Locate(call, code, there);
    }
    if (!room) throw RoomNotFound();
    JoinHere(call, *room);
}

// The first of the automatic rooms that has space, on this relay or another, unless the user is
// seated in one already; else a new one.
void Service::JoinAutomatic(const Call& call, const std::string& base) {
    struct Choice {
        Room* room = nullptr;
        const Listed* listed = nullptr;
        std::string code;
        bool Made() const { return room || listed; }
    };
    const std::optional<Elsewhere> seated = UserOf(call.userId).elsewhere;
    Choice first, mine;
    // The lowest free code. One number more than settings.maxRooms is tried: with a limit of 3,
    // numbers 1 to 4, so this relay's own rooms cannot take them all.
    std::string unused;
    // Rooms close in any order, so there may be gaps among the numbers.
    for (int number = 1; number <= settings.maxRooms + 1; ++number) {
        std::string code = AutomaticCode(base, number);
        // These have already turned this join away, though an old listing may still call them
        // joinable; without the skip the same room would be picked again.
        if (std::ranges::count(call.passedOver, code)) continue;
        Room* room = FindRoom(call, code);
        const auto listed = room ? elsewhere.end() : elsewhere.find({call.matchVersion, code});
        if (!room && listed == elsewhere.end()) {
            if (unused.empty()) unused = std::move(code);
            continue;
        }
        if (room) {
            // A room that a user created is no automatic one, yet its code is taken and must not
            // become the unused one.
            if (room->charter.ownerId) continue;
            const std::lock_guard guard(room->lock);
            // The user's own seat counts even in a full room, since Admit lets a seated user back
            // in.
            if (room->Find(call.userId))
                mine = {room, nullptr, code};
            else if (!first.Made() && !room->IsFull())
                first = {room, nullptr, code};
            continue;
        }
        const Listed& there = listed->second;
        if (!there.automatic) continue;
        if (seated && seated->relay == there.relay && seated->code == code)
            mine = {nullptr, &there, code};
        else if (!first.Made() && there.joinable)
            first = {nullptr, &there, code};
    }

    // Someone seated in Lobby-3 returns there even when Lobby has space, so a repeated join does
    // not move them.
    const Choice& chosen = mine.Made() ? mine : first;
    if (chosen.room) return Admit(call, *chosen.room);
    if (chosen.listed) return JoinThere(call, chosen.listed->relay, chosen.code, true);
    if (!call.fields.Flag("CreateIfMissing")) throw RoomNotFound();
    if (!cluster || unused.empty()) return Admit(call, OpenRoom(call, unused, 0, nullptr));
    const auto claimed = [=, this] {
        // Another call here opened this code during the claim, so the choice starts over and can
        // now find that room.
        if (FindRoom(call, unused)) return JoinAutomatic(call, base);
        Admit(call, OpenRoom(call, unused, 0, nullptr));
    };
    // Another relay was first with the code. Its room is tried as an automatic one, and if it is
    // full, JoinThere comes back here with the code passed over.
    Claim(call, unused, claimed,
          [=, this](const std::string& owner) { JoinThere(call, owner, unused, true); });
}

void Service::JoinLocked(const Call& call, Room& room) {
    const std::string password = PasswordOf(call.fields);
    if (password.empty()) throw WrongPassword();
    Address& address = addresses[call.address];
    Spend(address.passwordHashes, settings.passwordHashes);
    // Paid before the answer is known, so that many attempts at once gain nothing.
    Spend(UserOf(call.userId).wrongPasswords, settings.wrongPasswords);
    Spend(address.wrongPasswords, settings.wrongPasswordsPerAddress);

    const auto matches = std::make_shared<bool>(false);
    // Keeps the code and the hash but no reference to the room, which may close while the password
    // is checked.
    const auto admit = [this, call, matches, code = room.charter.code,
                        hash = room.charter.password] {
        if (!*matches) throw WrongPassword();
        // A right password gets its attempt back, so only wrong ones add up. The payment for
        // hashing stays spent.
        UserOf(call.userId).wrongPasswords.GiveBack(settings.wrongPasswords);
        addresses[call.address].wrongPasswords.GiveBack(settings.wrongPasswordsPerAddress);
        Room* same = FindRoom(call, code);
        // This compares pointers, not passwords: a room closed and opened anew under the same code
        // has another hash object, and the check just made does not count for it.
        if (!same || same->charter.password != hash) throw RoomNotFound();
        Admit(call, *same);
    };
    Later(
        call, Work::Hash, [=, hash = room.charter.password] { *matches = hash->Matches(password); },
        admit);
}

// A user without a room, or a socket without the seat, gets the same empty answer, so leaving
// twice does no harm.
void Service::LeaveRoom(const Call& call) {
    // A socket that has lost its seat must not take the user's newer one with it.
    if (Room* room = UserOf(call.userId).room; room && (!call.peer || HoldsSeat(*room, *call.peer)))
        Unseat(call.userId);
    Answer(call, Json::object());
}

// The match version is part of the key, so one code can name a separate room in each version. The
// pointer holds only until the room closes.
Room* Service::FindRoom(const Call& call, const std::string& code) {
    const auto found = rooms.find({call.matchVersion, code});
    return found == rooms.end() ? nullptr : found->second.get();
}

// The new room has no members and must go to Admit at once: rooms are closed when their last
// member is unseated, which never happens to one that nobody entered.
Room& Service::OpenRoom(const Call& call, std::string code, int ownerId,
                        std::shared_ptr<const PasswordHash> password) {
    if (FindRoom(call, code)) throw RoomExists();
    if (std::ssize(rooms) >= settings.maxRooms)
        throw Refusal{"TooManyRooms", "The multiplayer service has no free room.", "backoff",
                      10'000};

    // Only an owner may choose the size. With settings.maxPlayers at 8, a wish for 1 becomes 2 and
    // a wish for 20 becomes 8.
    const int wanted =
        ownerId ? call.fields.Number("MaxPlayers", settings.maxPlayers) : settings.maxPlayers;
    const RoomCharter charter{.code = code,
                              .matchVersion = call.matchVersion,
                              .capacity = std::clamp(wanted, 2, settings.maxPlayers),
                              .ownerId = ownerId,
                              .listed = !ownerId || call.fields["Visibility"] != "unlisted",
                              .hasQuality = settings.connectionQuality &&
                                            call.fields["RoomModules"] == "connectionQuality",
                              .password = std::move(password)};
    const auto room = std::make_shared<Room>(charter);
    // The number picks the share, so it has to be set before ShareOf is called.
    room->number = roomsOpened++;
    room->nextPushAt = Now() + settings.tickMs / 1000.0;
    rooms.try_emplace({call.matchVersion, std::move(code)}, room);
    // Brings the next beat to within 0.1 seconds but never delays an earlier one, so other relays
    // soon learn of the room and changes close together share a beat.
    nextBeatAt = std::min(nextBeatAt.load(), Now() + 0.1);
    Share& share = ShareOf(*room);
    const std::lock_guard guard(share.lock);
    share.rooms.push_back(room);
    return *room;
}

void Service::Admit(const Call& call, Room& room) {
    {
        // Checked before any old seat is given up, so a user refused here stays where they were.
        const std::lock_guard guard(room.lock);
        if (room.IsFull() && !room.Find(call.userId))
            throw Refusal{"RoomFull", "The room is full."};
    }
    User& user = UserOf(call.userId);
    if (user.room && user.room != &room) Unseat(call.userId);
    if (user.elsewhere) {
        // This reads user.elsewhere to find the relay to tell, so the reset comes after it.
        LeaveElsewhere(call);
        user.elsewhere.reset();
    }
    user.room = &room;

    const std::lock_guard guard(room.lock);
    // The upload allowance comes from the user, where Unseat put it back, so changing rooms does
    // not refill it.
    Member& member = room.Seat(
        {.userId = call.userId,
         .display = call.display,
         .syncSession = RandomText(12),
         .peer = call.peer,
         .onSocket = call.peer != nullptr,
         .readsProfiles = settings.playerProfiles && call.fields.Number("PlayerProfileVersion") ==
                                                         PlayerProfileProtocol::WireVersion,
         .lastUploadAt = Now(),
         .uploads = user.uploads,
         .profile = user.profile});
    if (call.peer) {
        // The peer's lock is taken inside the room's; code that needs both must keep this order or
        // risk a deadlock.
        const std::lock_guard peerGuard(call.peer->lock);
        call.peer->syncSession = member.syncSession;
        call.peer->seatNumber = member.seatNumber;
        call.peer->seat = rooms.at({room.charter.matchVersion, room.charter.code});
        // With no home, the socket no longer accepts frames from the relay it was seated on
        // before.
        call.peer->home.clear();
    }
    nextBeatAt = std::min(nextBeatAt.load(), Now() + 0.1);
    // Built under the room's lock, so the snapshot, revision and generation belong to the same
    // state.
    Answer(call, {{"room", room.charter.code},
                  {"meta", room.Meta()},
                  {"joined", true},
                  {"snapshot", room.JoinSnapshot(member)},
                  {"full", true},
                  {"rev", room.Revision()},
                  {"generation", room.generation},
                  {"syncSession", member.syncSession}});
}

// The user must have a room and a seat in it, as neither is checked here.
void Service::Unseat(int userId) {
    User& user = UserOf(userId);
    Room& room = *std::exchange(user.room, nullptr);
    bool empty = false;
    {
        const std::lock_guard guard(room.lock);
        // Saved before Remove takes the member away, for the next Admit to carry on with.
        user.uploads = room.Find(userId)->uploads;
        room.Remove(userId);
        // Noted under the lock but acted on after it, since Close may destroy the room and its
        // lock.
        empty = room.members.empty();
    }
    nextBeatAt = std::min(nextBeatAt.load(), Now() + 0.1);
    // Only calls like this one seat anyone, so the room stays empty.
    if (empty) Close(room);
}

void Service::Close(const Room& room) {
    Share& share = ShareOf(room);
    const RoomKey key{room.charter.matchVersion, room.charter.code};
    {
        const std::lock_guard guard(share.lock);
        std::erase_if(share.rooms, [&](const auto& dealt) { return dealt.get() == &room; });
    }
    // Release reads the charter, so it goes before the erase, which may drop the last reference to
    // the room.
    Release(room);
    rooms.erase(key);
}

// With 4 shares, room 6 belongs to share 2. The number stays the same, so Close finds the share
// that OpenRoom used.
Service::Share& Service::ShareOf(const Room& room) {
    return *shares[static_cast<std::size_t>(room.number) % shares.size()];
}

bool Service::IsSeated(Room& room, int userId) {
    const std::lock_guard guard(room.lock);
    return room.Find(userId) != nullptr;
}

// When a user has joined again on a newer socket, the member is found but its socket differs, and
// the older one gets false.
bool Service::HoldsSeat(Room& room, const Peer& peer) {
    const std::lock_guard guard(room.lock);
    const Member* member = room.Find(peer.userId);
    return member && member->Socket().get() == &peer;
}

}  // namespace QRX::Relay
