#include "relay_server/service/service.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "online/sync/room/player_profiles.h"
#include "online/sync/room/validator.h"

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

std::string PasswordOf(const Fields& fields) {
    std::string password, error;
    if (!QrxMultiplayerValidator::TrySanitizePassword(fields["Password"], password, error))
        throw Refusal{"BadPassword", error};
    return password;
}

/// "Lobby", "Lobby-2", "Lobby-3" and on: each a valid code of its own, to be rejoined by.
std::string AutomaticCode(const std::string& base, int number) {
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
        if (room.charter.listed && room.charter.matchVersion == call.matchVersion)
            listed.push_back(room.Meta());
    }
    Answer(call, {{"game", settings.game}, {"rooms", std::move(listed)}});
}

void Service::CreateRoom(const Call& call) {
    const std::string code = RoomCodeOf(call.fields), password = PasswordOf(call.fields);
    Spend(UserOf(call.userId).joins, settings.joins);
    if (FindRoom(call, code)) throw RoomExists();
    if (password.empty()) return Admit(call, OpenRoom(call, code, call.userId, nullptr));

    Spend(addresses[call.address].passwordHashes, settings.passwordHashes);
    const auto hash = std::make_shared<std::shared_ptr<const PasswordHash>>();
    Later(
        call, Work::Hash, [=] { *hash = std::make_shared<PasswordHash>(password); },
        [=, this] { Admit(call, OpenRoom(call, code, call.userId, *hash)); });
}

void Service::JoinRoom(const Call& call) {
    const std::string code = RoomCodeOf(call.fields);
    const bool automatic = call.fields["JoinMode"] == "auto";
    Room* room = FindRoom(call, code);
    if (!automatic && !room && call.fields.Flag("CreateIfMissing")) return CreateRoom(call);

    Spend(UserOf(call.userId).joins, settings.joins);
    if (automatic) return JoinAutomatic(call, code);
    if (!room) throw RoomNotFound();
    room->charter.password && !room->Find(call.userId) ? JoinLocked(call, *room)
                                                       : Admit(call, *room);
}

void Service::JoinAutomatic(const Call& call, const std::string& base) {
    std::string unused;
    Room* open = nullptr;
    // Rooms close in any order, so there may be gaps among the numbers.
    for (int number = 1; number <= settings.maxRooms + 1; ++number) {
        std::string code = AutomaticCode(base, number);
        Room* room = FindRoom(call, code);
        if (!room && unused.empty()) unused = std::move(code);
        if (!room || room->charter.ownerId) continue;
        if (room->Find(call.userId) || (!open && !room->IsFull())) open = room;
    }
    if (!open && !call.fields.Flag("CreateIfMissing")) throw RoomNotFound();
    Admit(call, open ? *open : OpenRoom(call, unused, 0, nullptr));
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
    const auto admit = [this, call, matches, code = room.charter.code,
                        hash = room.charter.password] {
        if (!*matches) throw WrongPassword();
        UserOf(call.userId).wrongPasswords.GiveBack(settings.wrongPasswords);
        addresses[call.address].wrongPasswords.GiveBack(settings.wrongPasswordsPerAddress);
        Room* same = FindRoom(call, code);
        if (!same || same->charter.password != hash) throw RoomNotFound();
        Admit(call, *same);
    };
    Later(
        call, Work::Hash, [=, hash = room.charter.password] { *matches = hash->Matches(password); },
        admit);
}

void Service::LeaveRoom(const Call& call) {
    // A socket that has lost its seat must not take the user's newer one with it.
    if (Room* room = UserOf(call.userId).room;
        room && (!call.peer || room->Find(call.userId)->Socket() == call.peer))
        Unseat(call.userId);
    Answer(call, Json::object());
}

Room* Service::FindRoom(const Call& call, const std::string& code) {
    const auto found = rooms.find({call.matchVersion, code});
    return found == rooms.end() ? nullptr : &found->second;
}

Room& Service::OpenRoom(const Call& call, std::string code, int ownerId,
                        std::shared_ptr<const PasswordHash> password) {
    if (FindRoom(call, code)) throw RoomExists();
    if (std::ssize(rooms) >= settings.maxRooms)
        throw Refusal{"TooManyRooms", "The multiplayer service has no free room.", "backoff",
                      10'000};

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
    Room& room = rooms.try_emplace({call.matchVersion, std::move(code)}, charter).first->second;
    room.number = roomsOpened++;
    room.nextPushAt = Now() + settings.tickMs / 1000.0;
    return room;
}

void Service::Admit(const Call& call, Room& room) {
    if (room.IsFull() && !room.Find(call.userId)) throw Refusal{"RoomFull", "The room is full."};
    User& user = UserOf(call.userId);
    if (user.room && user.room != &room) Unseat(call.userId);
    user.room = &room;

    Member& member = room.Seat(
        {.userId = call.userId,
         .display = call.display,
         .syncSession = RandomText(12),
         .peer = call.peer,
         .onSocket = call.peer != nullptr,
         .readsProfiles = settings.playerProfiles && call.fields.Number("PlayerProfileVersion") ==
                                                         PlayerProfileProtocol::WireVersion,
         .lastUploadAt = Now(),
         .profile = user.profile});
    if (call.peer) call.peer->syncSession = member.syncSession;
    Answer(call, {{"room", room.charter.code},
                  {"meta", room.Meta()},
                  {"joined", true},
                  {"snapshot", room.JoinSnapshot(member)},
                  {"full", true},
                  {"rev", room.Revision()},
                  {"generation", room.generation},
                  {"syncSession", member.syncSession}});
}

void Service::Unseat(int userId) {
    Room& room = *std::exchange(UserOf(userId).room, nullptr);
    room.Remove(userId);
    if (room.members.empty()) rooms.erase({room.charter.matchVersion, room.charter.code});
}

}  // namespace QRX::Relay
