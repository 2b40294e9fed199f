#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "relay_server/service/service.h"

// How relays of a cluster share their players. A room lives on one relay, its home; a player
// whose connection reached another, its edge, is seated there all the same. The edge passes the
// player's requests and uploads to the home, which takes them as it would a socket's of its own,
// and the home's answers, snapshots and events go back the same way.

namespace QRX::Relay {

using engine::Json;
using Kind = RelayMessage::Kind;

namespace {

/// A call that no answer has come back for is given up after this long.
constexpr double longestWaitSeconds = 10;
/// Automatic rooms that an edge may find full elsewhere before it gives up, for one join.
constexpr std::size_t mostPassedOver = 8;

Refusal RoomNotFound() {
    return {"RoomNotFound", "Room not found."};
}

/// The body of a reply text, when it is JSON.
Json BodyOf(std::string_view reply) {
    const std::size_t mark = reply.find('?');
    if (mark == reply.npos) return Json::object();
    std::optional<Json> body = engine::ParseJson(reply.substr(mark + 1));
    return body && body->is_object() ? std::move(*body) : Json::object();
}

/// Whether the reply is a refusal, and with which code.
std::string RefusalOf(std::string_view reply) {
    const std::size_t mark = reply.find('?');
    if (mark == reply.npos || reply.substr(mark + 1, 9) != R"({"error":)") return "";
    return BodyOf(reply).value("error", "");
}

std::string UploadText(const Upload& upload) {
    return fmt::format("U?{}|{}|{}|{}^{}", upload.sequence, upload.knownRevision,
                       upload.knownGeneration, upload.wantsFull ? 1 : 0, upload.data);
}

}  // namespace

/// A socket of another relay, seated here: what is sent to it goes back to that relay.
class Service::RemotePeer final : public Peer {
public:
    RemotePeer(Cluster& cluster, std::string relay, std::uint64_t id)
        : cluster(cluster), relay(std::move(relay)), id(id) {}

    void Send(std::string_view frame) override {
        cluster.Send(relay, {Kind::Frame, {}, id, std::string(frame)});
    }

    Cluster& cluster;
    const std::string relay;
    const std::uint64_t id;
    bool idle = false;  ///< it had no seat when the idle were last forgotten
};

Service::~Service() = default;

// On the cluster's own thread: uploads and frames beside any call, the rest as calls.
void Service::Receive(RelayMessage message) {
    const auto socketHere = [&]() -> std::shared_ptr<Peer> {
        const std::lock_guard guard(relayedLock);
        const auto found = relayedPeers.find(message.id);
        std::shared_ptr<Peer> peer = found == relayedPeers.end() ? nullptr : found->second.lock();
        if (!peer) return nullptr;
        const std::lock_guard peerGuard(peer->lock);
        return peer->home == message.from ? peer : nullptr;
    };
    switch (message.kind) {
        case Kind::Upload: {
            std::shared_ptr<RemotePeer> peer;
            {
                const std::lock_guard guard(relayedLock);
                const auto found = remotePeers.find({message.from, message.id});
                if (found != remotePeers.end()) peer = found->second;
            }
            if (!peer) return cluster->Send(message.from, {Kind::Gone, {}, message.id, {}});
            HandleFrame(peer, message.body);
            return;
        }
        case Kind::Frame:
            // A socket that has gone, or has taken a seat elsewhere since, hears no more of it.
            if (const std::shared_ptr<Peer> peer = socketHere())
                return peer->Send(std::move(message.body));
            return cluster->Send(message.from, {Kind::Closed, {}, message.id, {}});
        case Kind::Gone:
            if (const std::shared_ptr<Peer> peer = socketHere()) {
                int matchVersion = 0;
                {
                    const std::lock_guard guard(peer->lock);
                    peer->home.clear();
                    matchVersion = peer->matchVersion;
                }
                peer->Send(RefusalText("UpdateUserONLINE", matchVersion, NotInRoom()));
            }
            return;
        case Kind::Closed: {
            const std::lock_guard guard(relayedLock);
            remotePeers.erase({message.from, message.id});
            return;
        }
        case Kind::Call:
            return offload(
                Work::Cluster, [] {}, [this, message] { TakeCall(message); });
        case Kind::Answer:
            return offload(
                Work::Cluster, [] {}, [this, message] { TakeAnswer(message); });
    }
}

void Service::TakeCall(const RelayMessage& message) {
    const std::optional<Json> body = engine::ParseJson(message.body);
    if (!body || !body->is_object()) return;
    Call call;
    int ignored = 0;
    std::optional<Fields> fields = Fields::FromControlFrame(body->value("frame", ""), ignored);
    if (!fields) return;
    call.fields = std::move(*fields);
    call.address = body->value("address", "");
    call.userId = body->value("user", 0);
    call.display = body->value("display", "");
    call.matchVersion = body->value("mv", 0);
    call.relayed = true;
    call.respond = [this, relay = message.from, id = message.id](std::string reply) {
        cluster->Send(relay, {Kind::Answer, {}, id, std::move(reply)});
    };
    if (body->contains("socket"))
        call.peer = RemotePeerFor(message.from, body->value("socket", std::uint64_t{0}), call);
    if (call.userId)
        TakeProfile(call.userId, {body->value("profileRev", std::int64_t{0}),
                                  body->value("profile", std::string())});
    Dispatch(std::move(call), "");
}

void Service::TakeAnswer(const RelayMessage& message) {
    const auto found = passed.find(message.id);
    if (found == passed.end() || found->second.relay != message.from) return;
    Passed entry = std::move(found->second);
    passed.erase(found);
    Attempt(entry.call, [&] { entry.then(entry.call, message.body); });
}

std::shared_ptr<Peer> Service::RemotePeerFor(const std::string& relay, std::uint64_t id,
                                             const Call& call) {
    const std::lock_guard guard(relayedLock);
    std::shared_ptr<RemotePeer>& peer = remotePeers[{relay, id}];
    if (!peer) {
        peer = std::make_shared<RemotePeer>(*cluster, relay, id);
        peer->address = call.address;
    }
    peer->idle = false;
    const std::lock_guard peerGuard(peer->lock);
    if (std::exchange(peer->userId, call.userId) != call.userId) {
        peer->syncSession.clear();
        peer->seatNumber = 0;
        peer->seat.reset();
    }
    peer->display = call.display;
    peer->matchVersion = call.matchVersion;
    return peer;
}

std::uint64_t Service::NumberOf(const std::shared_ptr<Peer>& peer) {
    {
        const std::lock_guard guard(peer->lock);
        if (peer->relayedAs) return peer->relayedAs;
    }
    const std::lock_guard guard(relayedLock);
    const std::uint64_t id = ++lastRelayedPeer;
    relayedPeers[id] = peer;
    const std::lock_guard peerGuard(peer->lock);
    return peer->relayedAs = id;
}

std::string Service::HomeOf(const Call& call) {
    if (!cluster || call.relayed) return "";
    if (call.peer) {
        const std::lock_guard guard(call.peer->lock);
        return call.peer->home;
    }
    const std::optional<Elsewhere>& there = UserOf(call.userId).elsewhere;
    return there ? there->relay : "";
}

void Service::PassUpload(const std::string& relay, std::uint64_t id, const Upload& upload) {
    cluster->Send(relay, {Kind::Upload, {}, id, UploadText(upload)});
}

void Service::Pass(const Call& call, const std::string& relay, const Fields& fields, Then then) {
    Json body{{"user", call.userId},
              {"display", call.display},
              {"address", call.address},
              {"mv", call.matchVersion},
              {"frame", fmt::format(R"({{"id":0,"fields":{}}})", fields.ToJson())}};
    if (call.peer) body["socket"] = NumberOf(call.peer);
    // The room's relay may not have met the user, nor the profile that it keeps.
    if (const Profile& profile = UserOf(call.userId).profile; profile.revision) {
        body["profileRev"] = profile.revision;
        body["profile"] = profile.payload;
    }
    const std::uint64_t id = ++lastPassed;
    passed[id] = {call, relay, Now(), std::move(then)};
    // The room's snapshots may follow its answer closely: the socket takes them from its answer on.
    if (call.peer && fields["Request"] == "JoinRoom") {
        const std::lock_guard guard(relayedLock);
        joinsUnderWay[id] = call.peer;
    }
    cluster->Send(relay, {Kind::Call, {}, id, engine::WriteJson(body)});
}

// A seat's request, as it is; the answer goes back as it came, but that the edge notes when the
// seat has ended, and keeps a profile that was changed.
void Service::PassOn(const Call& call, const std::string& relay) {
    if (goneRelays.contains(relay)) {
        Unsettle(call.userId, call.peer);
        throw NotInRoom();
    }
    Pass(call, relay, call.fields, [this](const Call& call, std::string reply) {
        const std::string_view request = call.fields["Request"];
        const std::string refusal = RefusalOf(reply);
        if (request == "LeaveRoom" || refusal == "NotInRoom" || refusal == "TransportChanged")
            Unsettle(call.userId, call.peer);
        if (request == "SetPlayerProfile" && refusal.empty()) {
            User& user = UserOf(call.userId);
            user.profile = {BodyOf(reply).value("profileRev", std::int64_t{0}),
                            std::string(call.fields["ProfileData"])};
        }
        call.respond(std::move(reply));
    });
}

void Service::JoinThere(const Call& call, const std::string& relay, const std::string& code,
                        bool automatic) {
    if (goneRelays.contains(relay)) throw RoomNotFound();
    Fields fields = call.fields;
    fields.Set("RoomID", code);
    fields.Set("JoinMode", "exact");
    fields.Set("CreateIfMissing", "0");
    Pass(call, relay, fields, [this, relay, code, automatic](const Call& call, std::string reply) {
        const std::string refusal = RefusalOf(reply);
        if (refusal.empty()) {
            Settle(call, relay, BodyOf(reply).value("room", code));
        } else if (automatic && (refusal == "RoomFull" || refusal == "RoomNotFound")) {
            // Its count had not reached this relay yet: the next, or a new one.
            if (call.passedOver.size() >= mostPassedOver)
                throw Refusal{"ServerBusy", "The multiplayer service is busy.", "backoff", 1000};
            Call again = call;
            again.passedOver.push_back(code);
            return JoinAutomatic(again, std::string(again.fields["RoomID"]));
        }
        call.respond(std::move(reply));
    });
}

void Service::Settle(const Call& call, const std::string& relay, const std::string& code) {
    User& user = UserOf(call.userId);
    if (user.room) Unseat(call.userId);
    if (user.elsewhere && user.elsewhere->relay != relay) LeaveElsewhere(call);
    user.elsewhere = Elsewhere{relay, code};
    if (call.peer) {
        const std::lock_guard guard(call.peer->lock);
        call.peer->home = relay;
        call.peer->seat.reset();
        call.peer->syncSession.clear();
        call.peer->seatNumber = 0;
    }
}

// So that the others in the room there see the player leave at once, not when its seat expires.
void Service::LeaveElsewhere(const Call& call) {
    const std::optional<Elsewhere> there = UserOf(call.userId).elsewhere;
    if (!there || goneRelays.contains(there->relay)) return;
    Fields fields = call.fields;
    fields.Set("Request", "LeaveRoom");
    Call leaving = call;
    leaving.respond = [](std::string) {};
    Pass(leaving, there->relay, fields, [](const Call&, std::string) {});
}

void Service::Unsettle(int userId, const std::shared_ptr<Peer>& peer) {
    UserOf(userId).elsewhere.reset();
    if (!peer) return;
    const std::lock_guard guard(peer->lock);
    peer->home.clear();
}

void Service::Claim(const Call& call, const std::string& code, std::function<void()> claimed,
                    std::function<void(const std::string& owner)> taken) {
    const std::string key = Cluster::CodeOf(call.matchVersion, code);
    const auto owner = std::make_shared<std::string>();
    Later(
        call, Work::Cluster, [=, this] { *owner = cluster->Claim(key); },
        [=, this] {
            if (*owner != cluster->Id()) return taken(*owner);
            try {
                claimed();
            } catch (...) {
                // A room of this relay may hold the code already, opened while it was claimed.
                if (!FindRoom(call, code)) {
                    offload(
                        Work::Cluster, [this, key] { cluster->Release(key); }, [] {});
                }
                throw;
            }
        });
}

void Service::Locate(const Call& call, const std::string& code,
                     std::function<void(const std::string& owner)> found) {
    const std::string key = Cluster::CodeOf(call.matchVersion, code);
    const auto owner = std::make_shared<std::optional<std::string>>();
    Later(
        call, Work::Cluster, [=, this] { *owner = cluster->Owner(key); },
        [=, this] {
            if (!*owner) throw RoomNotFound();
            if (**owner != cluster->Id()) return found(**owner);
            // Opened here while it was looked for.
            Room* room = FindRoom(call, code);
            if (!room) throw RoomNotFound();
            JoinHere(call, *room);
        });
}

void Service::Release(const Room& room) {
    if (!cluster) return;
    nextBeatAt = std::min(nextBeatAt.load(), Now() + 0.1);
    offload(
        Work::Cluster,
        [this, key = Cluster::CodeOf(room.charter.matchVersion, room.charter.code)] {
            try {
                cluster->Release(key);
            } catch (const std::exception& failure) {
                engine::LogError("A room's code could not be given back: {}", failure.what());
            }
        },
        [] {});
}

void Service::Beat() {
    if (beating) return;
    beating = true;
    nextBeatAt = Now() + Cluster::beatSeconds;
    Json listed = Json::array();
    std::vector<std::string> codes;
    for (const auto& [key, room] : rooms) {
        codes.push_back(Cluster::CodeOf(key.first, key.second));
        if (!room->charter.listed) continue;
        const std::lock_guard guard(room->lock);
        listed.push_back(room->Meta());
    }
    const auto listings = std::make_shared<std::optional<std::vector<Listing>>>();
    offload(
        Work::Cluster,
        [this, listings, text = engine::WriteJson(listed), codes = std::move(codes)] {
            try {
                *listings = cluster->Beat(text, codes);
            } catch (const std::exception& failure) {
                if (!beatFailing.exchange(true))
                    engine::LogError("The cluster cannot be told of this relay: {}",
                                     failure.what());
            }
        },
        [this, listings] {
            beating = false;
            if (!*listings) return;
            if (beatFailing.exchange(false)) engine::LogInfo("The cluster hears this relay again");
            TakeListings(**listings);
        });
}

void Service::TakeListings(const std::vector<Listing>& listings) {
    std::set<std::string> live{cluster->Id()};
    elsewhere.clear();
    for (const Listing& listing : listings) {
        live.insert(listing.relay);
        goneRelays.erase(listing.relay);
        const std::optional<Json> rooms = engine::ParseJson(listing.rooms);
        if (!rooms || !rooms->is_array()) continue;
        for (const Json& meta : *rooms) {
            if (!meta.is_object()) continue;
            elsewhere[{meta.value("matchVersion", 0), meta.value("name", "")}] = {
                listing.relay, engine::WriteJson(meta), meta.value("kind", "") == "auto",
                meta.value("joinable", false)};
        }
    }
    bool anyGone = false;
    for (const std::string& relay : liveRelays) {
        if (live.contains(relay)) continue;
        goneRelays.insert(relay);
        anyGone = true;
        engine::LogInfo("Relay {} of the cluster is gone, and its rooms with it", relay);
    }
    liveRelays = std::move(live);
    if (anyGone) ForgetTheGone();

    // Calls that a gone relay will never answer, and those that have waited too long.
    const double now = Now();
    std::vector<Passed> unanswered;
    for (auto entry = passed.begin(); entry != passed.end();) {
        Passed& call = entry->second;
        if (!goneRelays.contains(call.relay) && now - call.sentAt < longestWaitSeconds) {
            ++entry;
            continue;
        }
        unanswered.push_back(std::move(call));
        entry = passed.erase(entry);
    }
    for (const Passed& call : unanswered) {
        const bool gone = goneRelays.contains(call.relay);
        if (call.call.peer) {
            const std::lock_guard guard(relayedLock);
            std::erase_if(joinsUnderWay,
                          [&](const auto& entry) { return entry.second.lock() == call.call.peer; });
        }
        Attempt(call.call, [&] {
            if (!gone)
                throw Refusal{"ServerBusy", "The multiplayer service is busy.", "retry", 1000};
            if (call.call.fields["Request"] == "JoinRoom") throw RoomNotFound();
            Unsettle(call.call.userId, call.call.peer);
            throw NotInRoom();
        });
    }
}

// Its rooms are gone, as a relay's are when it restarts: the players seated there are told to join
// again, and its players seated here go quiet and expire.
void Service::ForgetTheGone() {
    for (auto& [userId, user] : users) {
        if (user.elsewhere && goneRelays.contains(user.elsewhere->relay)) user.elsewhere.reset();
    }
    std::vector<std::shared_ptr<Peer>> peers;
    {
        const std::lock_guard guard(relayedLock);
        for (const auto& [id, weak] : relayedPeers) {
            if (std::shared_ptr<Peer> peer = weak.lock()) peers.push_back(std::move(peer));
        }
        std::erase_if(remotePeers,
                      [&](const auto& entry) { return goneRelays.contains(entry.first.first); });
    }
    for (const std::shared_ptr<Peer>& peer : peers) {
        int matchVersion = 0;
        {
            const std::lock_guard guard(peer->lock);
            if (!goneRelays.contains(peer->home)) continue;
            peer->home.clear();
            matchVersion = peer->matchVersion;
        }
        peer->Send(RefusalText("UpdateUserONLINE", matchVersion, NotInRoom()));
    }
}

// A socket of another relay that held no seat here last time is forgotten.
void Service::ForgetIdlePeers() {
    const std::lock_guard guard(relayedLock);
    std::erase_if(relayedPeers, [](const auto& entry) { return entry.second.expired(); });
    std::erase_if(remotePeers, [](const auto& entry) {
        RemotePeer& peer = *entry.second;
        const std::lock_guard peerGuard(peer.lock);
        return peer.seat.expired() && std::exchange(peer.idle, true);
    });
}

void Service::JoinHere(const Call& call, Room& room) {
    room.charter.password && !IsSeated(room, call.userId) ? JoinLocked(call, room)
                                                          : Admit(call, room);
}

}  // namespace QRX::Relay
