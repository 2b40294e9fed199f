#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/clock.h"
#include "relay_server/cluster/cluster.h"
#include "relay_server/service/accounts.h"
#include "relay_server/service/allowance.h"
#include "relay_server/service/room.h"
#include "relay_server/settings.h"
#include "relay_server/store/store.h"

namespace QRX::Relay {

/// The relay's rules, apart from any socket: users, rooms and the answer to every request.
/// One call at a time, never from inside its own callbacks, but for the uploads of sockets and the
/// pushes, which run beside any call and take only the lock of the room they touch. What is slow
/// is handed to workers.
class Service {
public:
    static constexpr std::string_view socketPath = "/relay";
    static constexpr std::string_view subprotocol = "qrx-relay.v1";

    /// Calls to the store and calls to the cluster, each kind one at a time, or password hashes,
    /// which may run side by side.
    enum class Work { Store, Hash, Cluster };
    /// Runs `work` elsewhere, and after it `then` as a call into the service.
    using Offload =
        std::function<void(Work kind, std::function<void()> work, std::function<void()> then)>;
    using Respond = std::function<void(std::string reply)>;

    /// Without `cluster` the relay stands alone.
    Service(Settings settings, std::unique_ptr<Store> store, const engine::Clock& clock,
            Offload offload, std::unique_ptr<Cluster> cluster = nullptr);
    ~Service();

    /// Whether this is one of the three paths that take form posts.
    static bool TakesPosts(std::string_view path);
    /// Calls `respond` once, now or later.
    void HandlePost(std::string_view path, std::string_view body, const std::string& address,
                    Respond respond);
    /// A WebSocket frame, read apart from the service so that the work of reading it holds no
    /// other call up. It points into the frame's text.
    struct Frame {
        std::optional<Upload> upload;
        std::optional<OnlineData> data;  ///< the upload's, when it is sound
        std::optional<Fields> fields;    ///< a request's
        int id = 0;
    };
    /// Nothing for a frame that is not of the protocol at all: end the connection. Since it
    /// reads nothing but the settings, it may run beside any other call.
    std::optional<Frame> ReadFrame(std::string_view text) const;
    /// An upload may be handled beside any other call; a request is one call like the others.
    void HandleFrame(const std::shared_ptr<Peer>& peer, Frame frame);
    /// Both at once. False for a frame that is not of the protocol at all.
    bool HandleFrame(const std::shared_ptr<Peer>& peer, std::string_view text);
    /// Pushes what is due, beside any other call. Call it many times a tick. The rooms are dealt
    /// out among `parts`, and each call serves those of one of them. True when seats have expired
    /// there, or the idle are due to be forgotten: then call Tidy.
    bool Push(int part = 0, int parts = 1);
    /// Which of `parts` pushes to the room: the one whose loop best serves its members' sockets.
    /// It never changes, and may be asked beside any call.
    int PartOf(const Room& room, int parts) const;
    /// Unseats the expired and forgets the idle, as one call like the others.
    void Tidy(int part = 0, int parts = 1);
    /// Both at once.
    void Tick(int part = 0, int parts = 1);

private:
    /// One request on its way to its answer.
    struct Call {
        std::string Name() const;

        Fields fields;
        std::string address;
        std::shared_ptr<Peer> peer;  ///< null for a form post
        Respond respond;
        int matchVersion = 0;
        int userId = 0;
        std::string display;
        bool lookedUp = false;  ///< its token has been looked for in the store
        /// Passed on by another relay of the cluster, which has identified the user and spent
        /// its allowances.
        bool relayed = false;
        std::vector<std::string> passedOver;  ///< automatic rooms found full elsewhere
    };
    struct Route {
        enum class Needs { Nothing, User, Seat };

        std::string_view name;
        std::string_view path;
        Needs needs;  ///< a seat's requests go to the relay of the room
        void (Service::*handle)(const Call&);
    };
    /// Where a user is seated when its room is on another relay of the cluster.
    struct Elsewhere {
        std::string relay;
        std::string code;
    };
    /// A call passed to another relay, waiting for its answer.
    struct Passed {
        Call call;
        std::string relay;
        double sentAt = 0;
        std::function<void(const Call&, std::string reply)> then;
    };
    /// A room of another relay, as it last said.
    struct Listed {
        std::string relay;
        std::string meta;  ///< as JSON, for the room list
        bool automatic = false;
        bool joinable = false;
    };
    class RemotePeer;
    /// What is kept, in memory only, of a user who has been heard from lately.
    struct User {
        Profile profile;
        Room* room = nullptr;
        std::optional<Elsewhere> elsewhere;  ///< instead of `room`
        double lastHeardAt = 0;
        Allowance requests, joins, chatLines, wrongPasswords;
        Allowance uploads;  ///< while unseated; a seat carries it
    };
    struct Address {
        Allowance anonymousRequests, newUsers, wrongPasswords, passwordHashes;
        int hashing = 0;  ///< its hashes queued or under way
    };
    /// A member, with its room's lock held.
    struct Place {
        Room& room;
        Member& member;
        std::unique_lock<std::mutex> guard;
    };
    /// The rooms dealt to one loop, and the seats found expired there since it was last tidied.
    struct Share {
        std::mutex lock;  ///< taken after the rules' own lock and before a room's
        std::vector<std::shared_ptr<Room>> rooms;
        std::vector<int> expired;
    };
    using RoomKey = std::pair<int, std::string>;  ///< match version and code
    /// A sign-in waiting for the store, and what answers it once written.
    struct SignInCall {
        Call call;
        SignInWrite write;
        std::function<void(const std::optional<StoredAccount>& account)> then;
    };

    // service.cpp
    static const Route* RouteOf(std::string_view name);
    static std::string ReplyText(std::string_view type, int matchVersion, engine::Json body);
    static std::string RefusalText(std::string_view type, int matchVersion, const Refusal& refusal);
    static void Answer(const Call& call, engine::Json body);
    static void Attempt(const Call& call, const std::function<void()>& step);
    void Dispatch(Call call, std::string_view path);
    void CheckGame(Call& call) const;
    /// False when the token must be looked for in the store first: then the call is dispatched
    /// again once it has been.
    bool Identify(Call& call, std::string_view path);
    void LookUp(const Call& call, std::string tokenHash, std::string path);
    void Adopt(const std::string& tokenHash, const StoredAccount& account);
    void TakeProfile(int userId, Profile profile);
    int& QueueOf(Work kind);
    void StoreProfiles();
    /// Queues a sign-in for the store, where it is written together with all that came meanwhile.
    void SignIn(const Call& call, SignInWrite write,
                std::function<void(const std::optional<StoredAccount>& account)> then);
    void WriteSignIns();
    void Spend(Allowance& allowance, Rate rate) const;
    void Later(const Call& call, Work kind, std::function<void()> work, std::function<void()> then);
    User& UserOf(int userId);
    void PushRoom(Room& room, double now);
    void Expire(int userId, double now);
    void Close(const Room& room);
    void ForgetTheIdle(double now);
    double Now() const { return clock.RealSeconds(); }
    std::int64_t UtcMs() const;

    // service_users.cpp
    void Config(const Call& call);
    void Auth(const Call& call);
    void SetPlayerProfile(const Call& call);

    // service_joining.cpp
    void RoomsOnline(const Call& call);
    void CreateRoom(const Call& call);
    void JoinRoom(const Call& call);
    void LeaveRoom(const Call& call);
    void JoinAutomatic(const Call& call, const std::string& base);
    void JoinLocked(const Call& call, Room& room);
    void Create(const Call& call, const std::string& code, const std::string& password,
                const std::function<void(const std::string& owner)>& taken);
    Room* FindRoom(const Call& call, const std::string& code);
    Room& OpenRoom(const Call& call, std::string code, int ownerId,
                   std::shared_ptr<const PasswordHash> password);
    void Admit(const Call& call, Room& room);
    void Unseat(int userId);
    Share& ShareOf(const Room& room);
    static bool IsSeated(Room& room, int userId);
    static bool HoldsSeat(Room& room, const Peer& peer);

    // service_play.cpp
    void UpdateUser(const Call& call);
    void SendChat(const Call& call);
    void GetChat(const Call& call);
    void Ping(const Call& call);
    void ReportQuality(const Call& call);
    void GetRoomStatus(const Call& call);
    void SubscribeRoomUpdates(const Call& call);
    void ReceiveUploadFrame(Peer& peer, const Frame& frame);
    Member& MemberOf(Room& room, const Peer& peer) const;
    void TakeUpload(Room& room, Member& member, const Upload& upload,
                    const std::optional<OnlineData>& data) const;
    std::optional<OnlineData> CheckUpload(const Upload& upload) const;
    Place PlaceOf(const Peer& peer);
    Place PlaceOf(const Call& call, bool needsSyncSession);
    Place PlaceWithQuality(const Call& call);
    static Refusal NotInRoom();

    // service_cluster.cpp
    void Receive(RelayMessage message);
    void TakeCall(const RelayMessage& message);
    void TakeAnswer(const RelayMessage& message);
    std::shared_ptr<Peer> RemotePeerFor(const std::string& relay, std::uint64_t id,
                                        const Call& call);
    std::uint64_t NumberOf(const std::shared_ptr<Peer>& peer);
    /// The relay of the call's room when that is another.
    std::string HomeOf(const Call& call);
    using Then = std::function<void(const Call&, std::string reply)>;
    void Pass(const Call& call, const std::string& relay, const Fields& fields, Then then);
    void PassOn(const Call& call, const std::string& relay);
    void PassUpload(const std::string& relay, std::uint64_t id, const Upload& upload);
    void JoinThere(const Call& call, const std::string& relay, const std::string& code,
                   bool automatic);
    void LeaveElsewhere(const Call& call);
    void Settle(const Call& call, const std::string& relay, const std::string& code);
    void Unsettle(int userId, const std::shared_ptr<Peer>& peer);
    void Claim(const Call& call, const std::string& code, std::function<void()> claimed,
               std::function<void(const std::string& owner)> taken);
    void Locate(const Call& call, const std::string& code,
                std::function<void(const std::string& owner)> found);
    void Release(const Room& room);
    void JoinHere(const Call& call, Room& room);
    void Beat();
    void TakeListings(const std::vector<Listing>& listings);
    void ForgetTheGone();
    void ForgetIdlePeers();
    std::string ClusterId() const { return cluster ? cluster->Id() : ""; }

    const Settings settings;
    const engine::Clock& clock;
    Offload offload;
    int storing = 0;  ///< calls to the store queued or under way
    int clusterCalls = 0;
    int hashing = 0;
    std::unique_ptr<Store> store;
    Accounts accounts;
    std::unordered_map<int, ProfileWrite> profilesToStore;
    bool storingProfiles = false;
    /// Read by the pushes, beside any call, to know when to store the profiles that wait.
    std::atomic<bool> profilesWaiting = false;
    std::atomic<double> nextProfilesAt = 0;
    std::vector<SignInCall> signInsToWrite;
    bool writingSignIns = false;

    std::unordered_map<int, User> users;
    std::unordered_map<std::string, Address> addresses;
    std::map<RoomKey, std::shared_ptr<Room>> rooms;
    std::vector<std::unique_ptr<Share>> shares;  ///< one a core
    int roomsOpened = 0;
    std::atomic<double> nextForgettingAt = 0;

    // The cluster, when there is one. Calls and answers come in through the offload; uploads and
    // frames beside any call, under `relayedLock` alone.
    std::atomic<double> nextBeatAt = 0;
    bool beating = false;
    std::atomic<bool> beatFailing = false;  ///< so that a lasting failure is logged once
    std::unordered_map<std::uint64_t, Passed> passed;
    std::uint64_t lastPassed = 0;
    std::map<RoomKey, Listed> elsewhere;
    std::set<std::string> liveRelays, goneRelays;
    std::mutex relayedLock;  ///< the last but a peer's; guards the two maps that follow
    /// This relay's sockets whose room is on another relay, by their number.
    std::unordered_map<std::uint64_t, std::weak_ptr<Peer>> relayedPeers;
    std::uint64_t lastRelayedPeer = 0;
    /// Sockets whose join is on its way to another relay, by the number of the call.
    std::unordered_map<std::uint64_t, std::weak_ptr<Peer>> joinsUnderWay;
    /// The sockets of other relays seated here, by their relay and number.
    std::map<std::pair<std::string, std::uint64_t>, std::shared_ptr<RemotePeer>> remotePeers;
    std::unique_ptr<Cluster> cluster;  ///< last, so that its threads end first
};

}  // namespace QRX::Relay
