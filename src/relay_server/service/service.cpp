/*
 * Reads form posts and WebSocket frames, checks requests, charges them to an allowance and hands
 * them to the method their route names. Dispatch does this inside Attempt, so a refusal thrown at
 * any step becomes the reply. Slow work goes out through offload and comes back as a new call into
 * the service, which is why users and addresses need no lock. Pushes run beside those calls under
 * the locks of shares and rooms; they only note expired seats, which Tidy then clears.
 */
#include "relay_server/service/service.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/core/log.h"
#include "wire/room/validator.h"

namespace QRX::Relay {

using engine::Json;

namespace {

constexpr int protocolVersion = 4;
constexpr std::string_view setupPath = "/setuper.php", userPath = "/usercontroller.php",
                           roomPath = "/roomcontroller.php";
// The store and the cluster are counted apart, each against this limit; sign-ins count with the
// other calls to the store.
constexpr int mostStoreCalls = 256;
/// A hash takes a worker for tens of milliseconds: beyond these, a player would wait longer for
/// the answer than for a retry.
constexpr int mostHashesPerAddress = 4, mostHashesPerWorker = 4;
constexpr double idleUserSeconds = 60;
constexpr double profileWriteSeconds = 1;
// Also the time after which a user seated on another relay is forgotten here.
constexpr double unusedSessionSeconds = 600;
/// A room ends before its revision outgrows the 32 bits that it has on the wire.
constexpr int lastRevision = 2'000'000'000;

Refusal BadRequest(std::string message) {
    return {"BadRequest", std::move(message)};
}

Refusal Busy() {
    return {"ServerBusy", "The multiplayer service is busy.", "backoff", 1000};
}

/// Appends `text` as the JSON writer writes a string, when it is printable ASCII, which is all
/// that most texts are: false for any other, which is left to the writer.
bool AppendPlainJson(std::string& json, std::string_view text) {
    // Bytes of 0x80 and above fail this whether char is signed, when they are negative, or
    // unsigned, when they are too large.
    const bool plain = std::ranges::all_of(text, [](char c) { return c >= 0x20 && c < 0x7f; });
    if (!plain) return false;
    json += '"';
    // Copies up to the next quote or backslash, escapes it and goes on after it: a"b appends a,
    // then \", and leaves b for the line after the loop.
    for (std::size_t at; (at = text.find_first_of(R"("\)")) != text.npos;) {
        (json.append(text.substr(0, at)) += '\\') += text[at];
        text.remove_prefix(at + 1);
    }
    (json += text) += '"';
    return true;
}

void AppendJson(std::string& json, std::string_view text) {
    if (!AppendPlainJson(json, text)) json += engine::WriteJson(text);
}

/// An event for every member of a room, which differs between them only in the sync session that
/// closes it: written once, and the session added for each.
class EventFrame {
public:
    /// With the keys in order, as the JSON writer would write them, so the session comes last.
    EventFrame(const Room& room, const char* event, const std::string& body) {
        head = R"({"body":)";
        AppendJson(head, body);
        head += R"(,"event":)";
        AppendJson(head, event);
        head += R"(,"generation":)";
        AppendJson(head, room.generation);
        head += R"(,"room":)";
        AppendJson(head, room.charter.code);
        head += R"(,"syncSession":)";
    }
    bool Empty() const { return head.empty(); }
    // The view points into `text`, so it holds only until the next call. Send it before asking for
    // another member's.
    std::string_view For(const Member& member) {
        text = head;
        AppendJson(text, member.syncSession);
        text += '}';
        return text;
    }

private:
    std::string head, text;
};

}  // namespace

Service::Service(Settings settings, std::unique_ptr<Store> store, const engine::Clock& clock,
                 Offload offload, std::unique_ptr<Cluster> cluster)
    : settings(std::move(settings)),
      clock(clock),
      offload(std::move(offload)),
      store(std::move(store)),
      cluster(std::move(cluster)) {
    // The parameters have been moved from and hide the members of the same names, so the members
    // are reached through `this`.
    if (this->cluster) {
        liveRelays.insert(this->cluster->Id());
        this->cluster->Start([this](RelayMessage message) { Receive(std::move(message)); });
    }
    for (int i = 0; i < ThreadCount(this->settings); ++i)
        shares.push_back(std::make_unique<Share>());
}

const Service::Route* Service::RouteOf(std::string_view name) {
    using enum Route::Needs;
    // Names are matched exactly. `needs` decides whether Dispatch identifies the user, and whether
    // it passes the call on to the relay of the room.
    static constexpr Route routes[] = {
        {"Config", setupPath, Nothing, &Service::Config},
        {"Auth", userPath, Nothing, &Service::Auth},
        {"SetPlayerProfile", userPath, Seat, &Service::SetPlayerProfile},
        {"RoomsOnline", roomPath, Nothing, &Service::RoomsOnline},
        {"CreateRoom", roomPath, User, &Service::CreateRoom},
        {"JoinRoom", roomPath, User, &Service::JoinRoom},
        {"LeaveRoom", roomPath, Seat, &Service::LeaveRoom},
        {"UpdateUserONLINE", roomPath, Seat, &Service::UpdateUser},
        {"SendUserMsg", roomPath, Seat, &Service::SendChat},
        {"GetChat", roomPath, Seat, &Service::GetChat},
        {"Ping", roomPath, Seat, &Service::Ping},
        {"ReportConnectionQuality", roomPath, Seat, &Service::ReportQuality},
        {"GetRoomStatus", roomPath, Seat, &Service::GetRoomStatus},
        {"SubscribeRoomUpdates", roomPath, Seat, &Service::SubscribeRoomUpdates},
    };
    const Route* found = std::ranges::find(routes, name, &Route::name);
    return found == std::end(routes) ? nullptr : found;
}

std::string Service::Call::Name() const {
    // An unknown request is answered under the type Error, so a reply never carries a name that
    // the caller made up.
    const Route* route = RouteOf(fields["Request"]);
    return std::string(route ? route->name : "Error");
}

bool Service::TakesPosts(std::string_view path) {
    return path == setupPath || path == userPath || path == roomPath;
}

void Service::HandlePost(std::string_view path, std::string_view body, const std::string& address,
                         Respond respond) {
    Dispatch({Fields::FromForm(body), address, nullptr, std::move(respond)}, path);
}

std::optional<Service::Frame> Service::ReadFrame(std::string_view text) const {
    Frame frame;
    // An upload is tried first. One that fails CheckUpload still counts as a frame of the
    // protocol, with `data` left empty, so the connection is not ended for it.
    if ((frame.upload = Upload::FromFrame(text))) {
        frame.data = CheckUpload(*frame.upload);
        return frame;
    }
    frame.fields = Fields::FromControlFrame(text, frame.id);
    return frame.fields ? std::optional(std::move(frame)) : std::nullopt;
}

void Service::HandleFrame(const std::shared_ptr<Peer>& peer, Frame frame) {
    // Uploads leave here without passing Dispatch, so none of its checks or allowances apply to
    // them.
    if (frame.upload) return ReceiveUploadFrame(*peer, frame);
    // As the JSON writer would write {"id":id,"body":reply}, with its keys in order.
    const auto respond = [peer, id = frame.id](std::string reply) {
        std::string answer = R"({"body":)";
        AppendJson(answer, reply);
        const fmt::format_int number(id);
        (answer += R"(,"id":)").append(number.data(), number.size()) += '}';
        // The lambda shares ownership of the peer, which therefore outlives a call that waits for
        // a worker.
        peer->Send(answer);
    };
    // The path may be empty, since Dispatch compares it only for form posts.
    Dispatch({std::move(*frame.fields), peer->address, peer, respond}, "");
}

bool Service::HandleFrame(const std::shared_ptr<Peer>& peer, std::string_view text) {
    std::optional<Frame> frame = ReadFrame(text);
    if (frame) HandleFrame(peer, std::move(*frame));
    return frame.has_value();
}

void Service::Dispatch(Call call, std::string_view path) {
    // The steps change `call` itself, which Attempt also reads when it words a refusal: once
    // CheckGame has set the match version, any later refusal carries it.
    Attempt(call, [&] {
        CheckGame(call);
        if (!call.fields.Complete()) throw BadRequest("The request is malformed.");
        const Route* route = RouteOf(call.fields["Request"]);
        if (!route || (!call.peer && !call.relayed && path != route->path))
            throw BadRequest("There is no such request here.");
        // False means that a store lookup is under way and will dispatch the call anew, so nothing
        // may be answered or spent here.
        if (route->needs != Route::Needs::Nothing && !Identify(call, path)) return;

        if (call.relayed) {
            // Spent where the player's connection is.
        } else if (call.userId) {
            // An identified user pays from its own allowance, so players behind one address do not
            // use up each other's. A route that needs no user is never identified above, so even a
            // signed-in socket pays for it by address.
            Spend(UserOf(call.userId).requests, settings.requests);
        } else {
            Spend(addresses[call.address].anonymousRequests, settings.anonymousRequests);
        }
        if (route->needs == Route::Needs::Seat) {
            // Passed on only after the allowance is spent, because the relay that receives the
            // call does not charge it again. An empty home means that the call is handled here.
            if (const std::string home = HomeOf(call); !home.empty()) return PassOn(call, home);
        }
        (this->*route->handle)(call);
    });
}

void Service::CheckGame(Call& call) const {
    // A socket's later requests need not repeat the game and the versions: the match version kept
    // on its peer stands for them, and 0 there means that none has been agreed yet.
    if (call.peer && call.fields["Request"] != "Config") {
        call.matchVersion = call.peer->matchVersion;
        if (!call.matchVersion) throw BadRequest("Ask for the configuration first.");
        return;
    }
    // Set before the checks, so that their refusals name the version that was asked for, even one
    // out of range.
    call.matchVersion = call.fields.Number("MatchVersion");
    if (call.fields["Game"] != settings.game)
        throw Refusal{"UnknownGame", "This relay does not serve this game."};
    if (call.fields.Number("ProtocolVersion") != protocolVersion)
        throw Refusal{"ProtocolMismatch", "This relay speaks Protocol 4 only."};
    if (call.matchVersion < 1 || call.matchVersion > 99)
        throw Refusal{"MatchVersionMismatch", "The match version must be from 1 to 99."};
}

bool Service::Identify(Call& call, std::string_view path) {
    if (call.relayed && call.userId) return true;
    if (call.peer) {
        // A socket's user is kept on its peer, so no token is read. A user of 0 falls through to
        // the refusal at the end.
        call.userId = call.peer->userId;
        call.display = call.peer->display;
    } else {
        const std::string_view token = call.fields["SessionToken"];
        std::string hash = HashToken(token);
        const int id = accounts.Find(hash, UtcMs() / 1000, Now());
        // The token must belong to the user that the request names. A known token with another
        // UserID is refused without asking the store, while an id of 0, a token not in memory,
        // leads to the lookup.
        if (id && id == call.fields.Number("UserID")) {
            call.userId = id;
            call.display =
                Multiplayer::QrxMultiplayerValidator::SanitizeDisplay(call.fields["Display"]);
        } else if (!id && !token.empty() && !call.lookedUp) {
            // Paid before the answer is known, as a wrong token would pay.
            Spend(addresses[call.address].anonymousRequests, settings.anonymousRequests);
            // The lookup happens once a call: when the store does not know the token either, the
            // second pass finds `lookedUp` set and goes on to the refusal.
            LookUp(call, std::move(hash), std::string(path));
            return false;
        }
    }
    if (call.userId) return true;
    Spend(addresses[call.address].anonymousRequests, settings.anonymousRequests);
    throw Refusal{"BadSession", "The multiplayer session has expired.", "reauth"};
}

// Another relay that shares the store may have signed the user in, or this one before a restart.
void Service::LookUp(const Call& call, std::string tokenHash, std::string path) {
    // The worker fills this and the continuation reads it afterwards; sharing it keeps it alive
    // for both.
    const auto found = std::make_shared<std::optional<StoredAccount>>();
    const std::int64_t now = UtcMs() / 1000;
    Later(
        call, Work::Store, [=, this] { *found = store->Find(tokenHash, now); },
        [=, this] {
            // Adopting puts the account in memory, where Identify finds it when the call is
            // dispatched again.
            if (*found) Adopt(tokenHash, **found);
            // What the lambda captured is const, so the flag is set on a copy.
            Call again = call;
            again.lookedUp = true;
            Dispatch(std::move(again), path);
        });
}

void Service::Adopt(const std::string& tokenHash, const StoredAccount& account) {
    accounts.Remember(tokenHash, account.id, account.expiresAt, Now());
    TakeProfile(account.id, {account.profileRevision, account.profile});
}

// A profile stored by another relay, or sent along by one, unless this one knows a later one.
void Service::TakeProfile(int userId, Profile profile) {
    User& user = UserOf(userId);
    // With revision 5 known, 4 and 5 are dropped and 6 is taken, so profiles may arrive late or
    // twice without harm.
    if (profile.revision <= user.profile.revision) return;
    user.profile = std::move(profile);
    if (Room* room = user.room) {
        // Pushes may be going through the members beside this call, so the change is made under
        // the room's lock.
        const std::lock_guard guard(room->lock);
        if (Member* member = room->Find(userId)) room->SetProfile(*member, user.profile);
    }
}

// One write at a time, of all that changed meanwhile, and a second at least from one to the next,
// so that a busy relay writes seldom: a player changes its profile every few seconds at most, and
// its latest stays in memory until written.
void Service::StoreProfiles() {
    // While a write is under way the changes gather in the map, and its continuation calls this
    // again.
    if (storingProfiles || profilesToStore.empty()) return;
    const double now = Now();
    // After a write begun at 10.0, a change at 10.4 only raises the flag. From 11.0 on, Push for
    // part 0 sees it and returns true, and Tidy comes back here.
    if (now < nextProfilesAt) {
        profilesWaiting = true;
        return;
    }
    nextProfilesAt = now + profileWriteSeconds;
    profilesWaiting = false;
    storingProfiles = true;
    std::vector<ProfileWrite> batch;
    // The map holds one entry a user, so several changes made while waiting cost one write.
    for (auto& [userId, profile] : profilesToStore) batch.push_back(std::move(profile));
    profilesToStore.clear();
    offload(
        Work::Store,
        [this, batch = std::move(batch)] {
            // This work goes straight to offload, without the guard that Later puts around its
            // own, so it catches its failures itself.
            try {
                store->SaveProfiles(batch);
            } catch (const std::exception& failure) {
                engine::LogError("{} profiles could not be stored: {}", batch.size(),
                                 failure.what());
            }
        },
        [this] {
            // Lowered before the next call, which would otherwise return at once.
            storingProfiles = false;
            StoreProfiles();
        });
}

void Service::SignIn(const Call& call, SignInWrite write,
                     std::function<void(const std::optional<StoredAccount>& account)> then) {
    // Refused before anything is counted or queued, so a busy answer leaves nothing to undo.
    if (storing == mostStoreCalls) throw Busy();
    ++storing;
    signInsToWrite.push_back({call, std::move(write), std::move(then)});
    // Starts a write at once when none is under way; otherwise the sign-in waits for the one
    // after.
    WriteSignIns();
}

// Each sign-in is answered only once it is on the disk, and all that queue up while one write
// is under way share the next: the sign-ins a second are bounded by the writes a second no more.
void Service::WriteSignIns() {
    if (writingSignIns || signInsToWrite.empty()) return;
    writingSignIns = true;
    auto batch = std::make_shared<std::vector<SignInCall>>();
    // The swap empties the queue for the next batch. If A comes alone it is written alone; B, C
    // and D, coming during that write, go together in the second.
    batch->swap(signInsToWrite);
    std::vector<SignInWrite> writes;
    // Copied, because the worker takes the writes while the batch stays behind for the answers.
    for (const SignInCall& signIn : *batch) writes.push_back(signIn.write);
    const auto written = std::make_shared<std::vector<std::optional<StoredAccount>>>();
    const auto failure = std::make_shared<std::exception_ptr>();
    offload(
        Work::Store,
        [this, writes = std::move(writes), now = UtcMs() / 1000, written, failure] {
            try {
                *written = store->SignIn(writes, now, settings.maxUsers);
            } catch (...) {
                *failure = std::current_exception();
            }
        },
        [this, batch, written, failure] {
            writingSignIns = false;
            // The places are given back before any answer, so a continuation that queues more work
            // finds them free.
            storing -= static_cast<int>(batch->size());
            for (std::size_t i = 0; i < batch->size(); ++i) {
                const SignInCall& signIn = (*batch)[i];
                // Each sign-in has its own Attempt, so one that fails does not keep the rest from
                // their answers.
                Attempt(signIn.call, [&] {
                    if (*failure) std::rethrow_exception(*failure);
                    // Results are matched to sign-ins by position, so the store must return them
                    // in the order of the writes. If there are too few, at() throws and that call
                    // is answered with a ServerError.
                    signIn.then(written->at(i));
                });
            }
            WriteSignIns();
        });
}

std::string Service::ReplyText(std::string_view type, int matchVersion, Json body) {
    // The reply is the type, a question mark and the body, as in Ping?{...}. These four fields
    // replace any of the same name in the body, but `ok` is only filled in when absent, which lets
    // the false of a refusal stand.
    body["v"] = 1;
    body["protocol"] = protocolVersion;
    body["type"] = type;
    body["matchVersion"] = matchVersion;
    if (!body.contains("ok")) body["ok"] = true;
    return fmt::format("{}?{}", type, engine::WriteJson(body));
}

std::string Service::RefusalText(std::string_view type, int matchVersion, const Refusal& refusal) {
    Json body{{"ok", false}, {"error", refusal.code}, {"message", refusal.message}};
    // Left out when unset: a BadRequest carries neither field, while Busy carries "backoff" and
    // 1000.
    if (!refusal.recovery.empty()) body["recovery"] = refusal.recovery;
    if (refusal.retryAfterMs > 0) body["retryAfterMs"] = refusal.retryAfterMs;
    return ReplyText(type, matchVersion, std::move(body));
}

void Service::Answer(const Call& call, Json body) {
    call.respond(ReplyText(call.Name(), call.matchVersion, std::move(body)));
}

void Service::Attempt(const Call& call, const std::function<void()>& step) {
    // A refusal reaches the caller in its own words; any other exception is logged, and the caller
    // gets only a general text. A step must not throw once it has answered, or the call would be
    // answered twice.
    try {
        step();
    } catch (const Refusal& refusal) {
        call.respond(RefusalText(call.Name(), call.matchVersion, refusal));
    } catch (const std::exception& failure) {
        engine::LogError("{} failed: {}", call.Name(), failure.what());
        call.respond(
            RefusalText(call.Name(), call.matchVersion,
                        {"ServerError", "The multiplayer service failed.", "retry", 1000}));
    }
}

void Service::Spend(Allowance& allowance, Rate rate) const {
    // One reading of the clock serves both the attempt and the wait, which the refusal sends as
    // retryAfterMs.
    const double now = Now();
    if (!allowance.Take(rate, now))
        throw Refusal{"RateLimited", "Too many requests. Try again in a moment.", "backoff",
                      allowance.WaitMs(rate, now)};
}

void Service::Later(const Call& call, Work kind, std::function<void()> work,
                    std::function<void()> then) {
    Address& address = addresses[call.address];
    int& queued = QueueOf(kind);
    // Hashes are limited twice, by address and over all: with a ThreadCount of 2, no more than 4
    // for one address and 8 together.
    const bool full = kind == Work::Hash
                          ? address.hashing == mostHashesPerAddress ||
                                hashing >= mostHashesPerWorker * ThreadCount(settings)
                          : queued == mostStoreCalls;
    if (full) throw Busy();
    // Counted from queueing until the continuation runs, so work that has not started yet also
    // fills the limit.
    ++queued;
    if (kind == Work::Hash) ++address.hashing;

    // An exception cannot cross from the worker by itself, so it is kept here and thrown again
    // inside Attempt, where it becomes the reply.
    const auto failure = std::make_shared<std::exception_ptr>();
    const auto guardedWork = [work = std::move(work), failure] {
        try {
            work();
        } catch (...) {
            *failure = std::current_exception();
        }
    };
    offload(kind, guardedWork, [this, kind, call, then = std::move(then), failure] {
        // Given back before `then` runs and whether or not the work failed, since a count left
        // standing would shrink the limit for good.
        --QueueOf(kind);
        if (kind == Work::Hash) --addresses[call.address].hashing;
        Attempt(call, [&] { *failure ? std::rethrow_exception(*failure) : then(); });
    });
}

int& Service::QueueOf(Work kind) {
    switch (kind) {
        case Work::Store: return storing;
        case Work::Cluster: return clusterCalls;
        case Work::Hash: break;
    }
    return hashing;
}

// With 8 shares and 3 parts, room 13 falls to share 5 and so to part 2, and Push(2, 3) goes
// through shares 2 and 5.
int Service::PartOf(const Room& room, int parts) const {
    // As Push deals the shares out.
    return room.number % static_cast<int>(shares.size()) % parts;
}

Service::User& Service::UserOf(int userId) {
    // Creates the user if it is new and counts as hearing from it, which puts off its being
    // forgotten. Expire therefore looks in the map directly.
    User& user = users[userId];
    user.lastHeardAt = Now();
    return user;
}

std::int64_t Service::UtcMs() const {
    return std::chrono::floor<std::chrono::milliseconds>(clock.UtcNow()).time_since_epoch().count();
}

bool Service::Push(int part, int parts) {
    const double now = Now(), tick = settings.tickMs / 1000.0;
    bool expired = false;
    for (std::size_t i = part; i < shares.size(); i += parts) {
        Share& share = *shares[i];
        const std::lock_guard shareGuard(share.lock);
        for (const std::shared_ptr<Room>& room : share.rooms) {
            const std::lock_guard guard(room->lock);
            if (now < room->nextPushAt) continue;
            // Moves to the first tick after now and keeps the rhythm: with ticks of 0.05 s, a room
            // due at 10.00 and reached at 10.12 advances by three, to 10.15. Missed ticks are
            // dropped, not made up in a burst.
            room->nextPushAt += tick * std::floor(1.0 + (now - room->nextPushAt) / tick);
            for (const Member& member : room->members) {
                // The seat is only noted, because users may not be touched from a push. A member
                // may be listed again by later pushes before Tidy runs, which Expire allows for.
                if (now - member.lastUploadAt >= settings.offlineAfter ||
                    room->Revision() > lastRevision)
                    share.expired.push_back(member.userId);
            }
            PushRoom(*room, now);
        }
        expired |= !share.expired.empty();
    }
    // Work that concerns the whole relay falls to part 0 alone, so that several loops do not each
    // ask for it.
    return expired || (part == 0 && (now >= nextForgettingAt || (cluster && now >= nextBeatAt) ||
                                     (profilesWaiting && now >= nextProfilesAt)));
}

void Service::Tidy(int part, int parts) {
    const double now = Now();
    std::vector<int> expired;
    for (std::size_t i = part; i < shares.size(); i += parts) {
        {
            const std::lock_guard guard(shares[i]->lock);
            // Taken out under the lock and worked through without it, so pushes of this share are
            // not held up meanwhile.
            expired.swap(shares[i]->expired);
        }
        for (int userId : expired) Expire(userId, now);
        // Must be empty before the next swap, which would otherwise hand these users to the next
        // share.
        expired.clear();
    }
    // Tested again, because Push also returns true for other reasons. StoreProfiles makes its own
    // test of the time.
    if (part == 0 && now >= nextForgettingAt) ForgetTheIdle(now);
    if (part == 0) StoreProfiles();
    if (part == 0 && cluster && now >= nextBeatAt) Beat();
}

void Service::Tick(int part, int parts) {
    if (Push(part, parts)) Tidy(part, parts);
}

// A push found the seat expired, but it may have been left, taken again or uploaded to since.
void Service::Expire(int userId, double now) {
    // The user may be gone or already unseated, for instance by an earlier entry for the same
    // user.
    const auto user = users.find(userId);
    if (user == users.end() || !user->second.room) return;
    Room& room = *user->second.room;
    {
        const std::lock_guard guard(room.lock);
        const Member& member = *room.Find(userId);
        // The opposite of the test in Push: the seat is kept only if the member is recent enough
        // and the room's revision is still within its limit.
        if (now - member.lastUploadAt < settings.offlineAfter && room.Revision() <= lastRevision)
            return;
        if (const auto socket = member.Socket())
            socket->Send(RefusalText("UpdateUserONLINE", socket->matchVersion, NotInRoom()));
    }
    Unseat(userId);
}

void Service::PushRoom(Room& room, double now) {
    std::optional<EventFrame> chat, status;
    // Stores the present counter and compares the one before: with 7 pushed and 9 reached, chat is
    // sent and 9 is kept, so the next push sends none unless more has come.
    if (std::exchange(room.chatPushedUpTo, room.ChatCounter()) != room.ChatCounter()) {
        chat.emplace(room, "Chat", ReplyText("GetChat", room.charter.matchVersion, room.Chat()));
    }
    if (room.charter.hasQuality && now >= room.nextStatusAt) {
        // Counted from now, unlike the time of the next push, so a late status moves the ones
        // after it.
        room.nextStatusAt = now + Room::statusIntervalMs / 1000.0;
        status.emplace(room, "RoomStatus",
                       ReplyText("GetRoomStatus", room.charter.matchVersion, room.Status(now)));
    }

    // Kept by each loop from push to push, for their memory.
    thread_local std::vector<Member*> readers;
    thread_local std::vector<std::shared_ptr<Peer>> sockets;
    readers.clear();
    sockets.clear();
    for (Member& member : room.members) {
        // Holding the peer here keeps it alive until the sends below are done, even if the
        // connection ends meanwhile. Members without a socket get nothing.
        std::shared_ptr<Peer> socket = member.Socket();
        if (!socket) continue;
        readers.push_back(&member);
        sockets.push_back(std::move(socket));
    }
    // Pairs each callback with its socket by position, so the snapshots must come once for each
    // reader and in the order of `readers`.
    std::size_t next = 0;
    room.SendRuntimeSnapshots(readers, [&](Member& member, std::span<const std::string_view> text) {
        Peer& socket = *sockets[next++];
        // The snapshot goes first, then chat, then status, which is only for members that follow
        // it.
        socket.SendJoined(text);
        if (chat) socket.Send(chat->For(member));
        if (status && member.followsStatus) socket.Send(status->For(member));
    });
    // Without this the thread's vector would keep closed peers alive until its next push. Its
    // memory stays for reuse.
    sockets.clear();
}

// Users and addresses are asked about only in calls made one at a time.
void Service::ForgetTheIdle(double now) {
    nextForgettingAt = now + idleUserSeconds / 2;
    // A session dropped from memory for lack of use can still be found in the store by Identify's
    // lookup.
    accounts.Forget(UtcMs() / 1000, now - unusedSessionSeconds);
    std::erase_if(users, [&](const auto& entry) {
        const User& user = entry.second;
        const double unheard = now - user.lastHeardAt;
        // A user seated here always stays. One with no seat goes after 60 seconds unheard, one
        // seated on another relay after 600. An allowance for wrong passwords still in use keeps
        // the entry, since forgetting it would give the guesses back.
        return !user.room && user.wrongPasswords.Unused(now) &&
               ((unheard > idleUserSeconds && !user.elsewhere) || unheard > unusedSessionSeconds);
    });
    if (cluster) ForgetIdlePeers();
    std::erase_if(addresses, [&](const auto& entry) {
        const Address& address = entry.second;
        // An address with a hash under way must stay: the continuation in Later would otherwise
        // create a new entry and count it down from 0 to -1.
        return address.anonymousRequests.Unused(now) && address.newUsers.Unused(now) &&
               address.wrongPasswords.Unused(now) && address.passwordHashes.Unused(now) &&
               address.hashing == 0;
    });
}

}  // namespace QRX::Relay
