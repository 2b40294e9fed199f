/*
 * Runs the real game against a relay server on a thread of the same process and follows the
 * session through joining, rooms, chat, map switches, lost connections and failures. A bare second
 * client plays the other player and keeps its seat by uploads sent from inside Until. Until is how
 * the tests wait: it plays frames, and replies and state changes arrive during them, so a test
 * asks for something and then waits for the effect. Two derived fixtures alter the config to make
 * a join fail, and a third checks the maps in four languages.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <set>
#include <thread>

#include "career/record/career_save.h"
#include "driver/game_driver.h"
#include "engine/core/sheet.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "engine/ui/text/text_block.h"
#include "localization/ui_localization.h"
#include "modes/free_roam/free_roam_airdrop.h"
#include "modes/free_roam/free_roam_director.h"
#include "modes/free_roam/free_roam_landmark.h"
#include "modes/free_roam/free_roam_navigation.h"
#include "modes/free_roam/free_roam_smashable.h"
#include "online/relay/relay_client.h"
#include "online/session/remote/remote_vehicle.h"
#include "online/session/session.h"
#include "player_data/wallet.h"
#include "relay_server/transport/server.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/on_foot/access_controller.h"
#include "wire/motion/motion_packet_codec.h"

using namespace engine;
using namespace QRX::Multiplayer;
using namespace std::chrono_literals;
using QRX::Localization::QrxUiLocalization;
using testing::ElementsAre;

namespace {

/// Another player, as bare as a client can be: it signs in, joins and keeps its seat with
/// uploads, and remembers what the room tells it.
struct Peer {
    Ref<QrxRelayClient> client;
    RelayIdentity identity{.login = "peer-device", .display = "Bo"};
    // An empty syncSession means the peer has no seat yet, and Upload then does nothing.
    RelaySeat seat;
    RelayUpload upload{.clientSequence = 0};
    // Set by a failed request of any kind; Await clears it before it sends.
    std::optional<RelayError> error;
    std::set<int> seen;  ///< user ids of every row it was sent
    std::string roomState;
    Vec3 at{0.0f};  ///< where its car stands

    // The revision goes back with the next upload, which tells the relay what room state this peer
    // already has.
    void Take(const RelaySnapshotPacket& packet) {
        for (const SnapshotPlayerState& row : packet.Players) seen.insert(row.UserId);
        roomState = packet.RoomState;
        upload.knownRoomRevision = packet.RoomRevision;
    }
    void Upload() {
        // At most one upload is open at a time, and the sequence advances only when something is
        // really sent.
        if (seat.syncSession.empty() || client->HotRequestInFlight()) return;
        VehicleMotionSample sample;
        sample.Sequence = ++upload.clientSequence;
        sample.Position = at;
        // The text before the first percent sign is the profile, which this peer leaves empty. The
        // motion stands between the two signs.
        upload.onlineData = "%" + MotionPacketCodec::Encode({&sample, 1}, true, false) + "%";
        // The callbacks keep a pointer to this Peer, so it must not move while a request is open.
        client->UpdateUserOnline(
            seat, upload, identity,
            [this](const RelayRuntimeUpdateResponse& update) { Take(update.Packet); },
            [this](const RelayError& failure) { error = failure; });
    }
};

/// The real game, on a relay of our own started for the test, with a second player beside it.
class RoomSession : public testing::Test {
protected:
    RoomSession() {
        // Writing to a socket whose other end has closed raises SIGPIPE, which ends the process by
        // default. Tests here stop relays and destroy clients, so the write has to fail with an
        // ordinary error instead.
        std::signal(SIGPIPE, SIG_IGN);
        // The relay comes up before the game because Settings asks it for its port.
        server.emplace(options);
        serving = std::thread([this] { server->Run(); });
        // The config is registered as a function, so the settings are built when the game loads
        // the resource, with the relay already there.
        game.Start({.prepare = [this] {
            Resources::Add<QrxMultiplayerConfig>(std::string(QrxMultiplayerConfig::ResourcePath),
                                                 [this] { return Settings(); });
        }});
        // Listening starts before any online action, so states holds every change from the first
        // one on. The initial Offline is not a change and does not appear.
        session().StateChanged.Connect(
            [this](MultiplayerSessionState state) { states.push_back(state); });
        session().ErrorReceived.Connect(
            [this](const std::string& text) { errors.push_back(text); });
        // The player picks an online action in the menu, once the game has opened it.
        EXPECT_TRUE(game.AdvanceUntil([] { return Scenes::Active().Name() == "MainMenu11"; }));
    }
    ~RoomSession() override {
        // The game quits while the relay still exists, so closing its connections finds the other
        // end there.
        game.Quit();
        StopRelay();
    }

    // Does nothing when the relay is already stopped. Otherwise the order matters: Stop makes Run
    // return, join waits for the thread to leave it, and only then may the server be destroyed. A
    // thread that was never joined would end the program in its destructor.
    void StopRelay() {
        if (!server) return;
        server->Stop();
        serving.join();
        server.reset();
    }
    /// The relay stopped and started again on the same port: its rooms are gone, and with
    /// `forgetAccounts` its players too.
    void RestartRelay(bool forgetAccounts = false) {
        // The first start asked for port 0, so the system chose one. It has to be read before
        // StopRelay destroys the server, and reusing it keeps the endpoint in the game's config
        // valid.
        options.port = server->Port();
        StopRelay();
        if (forgetAccounts) {
            // The database goes together with its write-ahead log and shared-memory file, which
            // belong to it. The server is stopped by now, so nothing has them open. The
            // certificate in the same folder is left, so the game can go on trusting the relay.
            for (const char* file : {"accounts.db", "accounts.db-wal", "accounts.db-shm"})
                std::filesystem::remove_all(options.dataFolder / file);
        }
        server.emplace(options);
        serving = std::thread([this] { server->Run(); });
    }
    void RestartRelayEmpty() { RestartRelay(true); }

    // Builds the config in a fixed order: the game's own settings file, then adjust, then the
    // address, certificate and timeout of the local relay, and trust last. A hook that changes the
    // certificate must be trust, because anything adjust wrote there would be overwritten.
    std::shared_ptr<QrxMultiplayerConfig> Settings() const {
        auto config = std::make_shared<QrxMultiplayerConfig>(
            Sheet::Load("settings/online.json").As<QrxMultiplayerConfig>());
        if (adjust) adjust(*config);
        config->BaseEndpoint = "https://localhost:" + std::to_string(server->Port()) + "/";
        config->TrustedCertificate = (options.dataFolder / "relay-cert.pem").string();
        config->RequestTimeoutSeconds = 60;
        if (trust) trust(*config);
        return config;
    }
    static QrxMultiplayerSession& session() { return *QrxMultiplayerSession::Instance(); }

    /// Plays frames until `done`. The game's clock never runs ahead of the relay's, which keeps
    /// real time, or the relay would see a flood of uploads.
    bool Until(const std::function<bool()>& done) {
        using Clock = std::chrono::steady_clock;
        // The limit of 90 seconds is real time, so a test that cannot get further fails with a
        // message even if the game's clock stands still.
        const Clock::time_point start = Clock::now(), end = start + 90s;
        const double gameStart = game.clock.RealSeconds();
        // The condition is tested before each frame, so one that already holds plays no frame at
        // all.
        for (int frame = 0; !done(); ++frame) {
            if (Clock::now() > end) {
                ADD_FAILURE() << "Still " << ToString(session().State()) << " after "
                              << testing::PrintToString(states) << ", last error "
                              << session().LastErrorCode() << " " << testing::PrintToString(errors);
                return false;
            }
            // Every sixth frame gives about ten uploads a second at 60 frames a second. The peer
            // uploads only from this loop, so it is silent while a test calls game.Advance or
            // game.Frames itself.
            if (peer && frame % 6 == 0) peer->Upload();
            game.Frames();
            // If the frames so far moved the game's clock by 2 s in half a second of real time,
            // the loop sleeps until 2 s after the start. When the game is behind, that moment has
            // passed and the sleep returns at once.
            const std::chrono::duration<double> ahead(game.clock.RealSeconds() - gameStart);
            std::this_thread::sleep_until(start +
                                          std::chrono::duration_cast<Clock::duration>(ahead));
        }
        return true;
    }
    // Turns a request with two callbacks into a call that waits. Send receives the success and
    // failure callbacks and must pass them on. The result is empty on failure, and the reason is
    // then in peer->error.
    template <class Reply, class Send>
    std::optional<Reply> Await(Send send) {
        std::optional<Reply> reply;
        peer->error.reset();
        send([&](const Reply& received) { reply = received; },
             [this](const RelayError& failure) { peer->error = failure; });
        EXPECT_TRUE(Until([&] { return reply || peer->error; }));
        return reply;
    }

    /// Makes the second player, signed in; another login makes another player in its place.
    Peer& AddPeer(std::string login = "peer-device") {
        Object& holder = Object::Create("Peer");
        // The tests load maps and menus, and the peer's client has to outlive those scene changes.
        holder.KeepAcrossScenes();
        peer.emplace(Peer{holder.Add<QrxRelayClient>()});
        peer->identity.login = std::move(login);
        // The peer uses the same settings as the game and therefore the same relay and
        // certificate, apart from the transport.
        auto config = Settings();
        config->Transport = RelayTransportPreference::HttpPost;
        peer->client->Initialize(config);
        // The relay's config is requested before signing in, the same order the game's session
        // goes through.
        Await<RelayConfigResponse>([&](auto... then) { peer->client->RequestConfig(then...); });
        const auto auth = Await<RelayAuthResponse>(
            [&](auto... then) { peer->client->Authenticate(peer->identity, then...); });
        // Later requests identify the player by this id and token. If signing in failed, value()
        // throws and the test ends here.
        peer->identity.credentials = {auth.value().UserId, auth.value().SessionToken};
        return *peer;
    }
    /// The refusal's code, or "ok".
    /// The second player's quick play, as the relay's own automatic room.
    std::string PeerEntersTheLobby() {
        // The code and the capacity of 15 are those of the room that the game's quick play enters,
        // so both end up together whoever comes first.
        return PeerEnters({.RoomCode = "Lobby",
                           .JoinMode = RoomJoinMode::Auto,
                           .CreateIfMissing = true,
                           .MaxPlayers = 15});
    }
    // Stores the seat on success, and from then on the uploads in Until begin. A refused peer
    // keeps the seat it had before, which for a new peer is none.
    std::string PeerEnters(RoomJoinOptions room) {
        const auto reply = Await<RelayRoomResponse>(
            [&](auto... then) { peer->client->JoinRoom(room, peer->identity, then...); });
        if (!reply) return peer->error.value().Code;
        peer->seat = {reply->Room, reply->SyncSession, reply->Generation, false, 4096};
        return "ok";
    }
    bool Online() const { return session().State() == MultiplayerSessionState::Online; }

    // The order of these members matters. The folder must exist before options reads its path, and
    // members are destroyed from the last to the first.
    support::TempFolder relayFolder;
    QRX::Relay::ServerOptions options{.dataFolder = relayFolder.Path(), .port = 0};
    std::optional<QRX::Relay::Server> server;
    std::thread serving;
    support::GameDriver game;
    std::optional<Peer> peer;
    std::vector<MultiplayerSessionState> states;
    std::vector<std::string> errors;
    // Static, because the constructor of RoomSession already starts the game and reads the
    // settings, before anything in a derived fixture exists. SetUpTestSuite fills them ahead of
    // that, and TearDownTestSuite empties them so that other suites get the plain settings.
    static inline std::function<void(QrxMultiplayerConfig&)> adjust, trust;
};

/// A relay whose certificate the game has not been told to trust.
class RoomSessionOnAnUntrustedRelay : public RoomSession {
protected:
    static void SetUpTestSuite() {
        // Runs after Settings has put in the relay's certificate, so clearing it here is what the
        // game ends up with.
        trust = [](QrxMultiplayerConfig& config) { config.TrustedCertificate.clear(); };
    }
    static void TearDownTestSuite() { trust = nullptr; }
};

/// A build whose room map cannot be loaded.
class RoomSessionWithoutItsMap : public RoomSession {
protected:
    static void SetUpTestSuite() {
        adjust = [](QrxMultiplayerConfig& config) {
            // The only map on offer names a scene that does not exist, so the join itself succeeds
            // and the loading fails.
            config.GameplayMaps = {{"day", "MapSceneGone", "Day"}};
        };
    }
    static void TearDownTestSuite() { adjust = nullptr; }
};

TEST_F(RoomSession, QuickPlayGoesThroughEachStateAndMeetsTheOtherPlayer) {
    EXPECT_EQ(session().State(), MultiplayerSessionState::Offline);
    session().QuickPlay();
    ASSERT_TRUE(Until([&] { return Online(); }));
    using enum MultiplayerSessionState;
    EXPECT_THAT(states, ElementsAre(Configuring, Authenticating, Joining, LoadingScene, Online));
    EXPECT_EQ(session().CurrentRoom(), "Lobby");

    AddPeer();
    ASSERT_EQ(PeerEntersTheLobby(), "ok");
    // The meeting is checked from both sides: the game counts the peer, and the peer was sent a
    // row with the game's user id.
    ASSERT_TRUE(Until([&] { return session().RemotePlayerCount() == 1; }));
    EXPECT_EQ(session().CurrentRoomCapacity(), 15);
    ASSERT_TRUE(Until([&] { return peer->seen.contains(session().LocalUserId()); }));
    // Being counted is not yet being visible, so this waits for a spawned car that carries the
    // peer's user id.
    ASSERT_TRUE(Until([&] {
        const auto players = Scenes::FindAll<QrxRemoteVehicle>();
        return players.size() == 1 && players.front()->IsSpawned() &&
               players.front()->UserId() == peer->identity.credentials.UserId;
    }));
    const MultiplayerDiagnosticsSnapshot before = session().GetDiagnosticsSnapshot();
    // The comparison is strict, so at least 11 more responses must arrive, none of them at the
    // price of a failed request.
    const bool keepsGoing = Until([&] {
        return session().GetDiagnosticsSnapshot().RuntimeResponsesReceived >
               before.RuntimeResponsesReceived + 10;
    });
    const MultiplayerDiagnosticsSnapshot after = session().GetDiagnosticsSnapshot();
    EXPECT_TRUE(keepsGoing);
    EXPECT_EQ(after.RuntimeRequestFailures, 0);
    // The streamed part of the macro is evaluated only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RoomSession, ACustomRoomTakesItsCleanedNameItsPasswordAndItsSize) {
    // The name is refused before anything is sent: the state goes straight to Error, without
    // Configuring first.
    session().CreateRoom("ab", "", false, 2);
    EXPECT_EQ(session().State(), MultiplayerSessionState::Error);
    EXPECT_EQ(session().LastErrorCode(), "BadRoomID");
    EXPECT_THAT(states, ElementsAre(MultiplayerSessionState::Error));

    session().CreateRoom(" my room! ", "secret", false, 2);
    ASSERT_TRUE(Until([&] { return Online(); }));
    // Cleaning removes the outer spaces, the inner one and the exclamation mark, which turns " my
    // room! " into "myroom".
    EXPECT_EQ(session().CurrentRoom(), "myroom");
    EXPECT_TRUE(session().IsCustomRoomAdmin());
    // A room list asked for from inside a room would cost the seat.
    session().ListRooms();
    EXPECT_TRUE(Online());
    EXPECT_FALSE(session().IsRefreshingRooms());

    AddPeer();
    const auto list =
        Await<RelayRoomsOnlineResponse>([&](auto... then) { peer->client->RoomsOnline(then...); });
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Rooms.size(), 1u);
    const RoomSummary room = list->Rooms.front().ToSummary();
    // The peer has signed in but not entered, so the room counts one player. The password is what
    // makes it show as locked.
    EXPECT_EQ(std::tuple(room.Code, room.PlayerCount, room.Capacity, room.IsLocked),
              std::tuple("myroom", 1, 2, true));
    EXPECT_NE(PeerEnters({.RoomCode = "myroom", .Password = "wrong"}), "ok");
    EXPECT_EQ(PeerEnters({.RoomCode = "myroom", .Password = "secret"}), "ok");
    ASSERT_TRUE(Until([&] { return session().RemotePlayerCount() == 1; }));
    EXPECT_EQ(session().CurrentRoomCapacity(), 2);

    // The new peer takes the place of the second in this test, but the second player's seat was
    // not given up. Both places are still held, so the correct password does not help.
    AddPeer("third-device");
    EXPECT_EQ(PeerEnters({.RoomCode = "myroom", .Password = "secret"}), "RoomFull");
    EXPECT_TRUE(Online());
    EXPECT_EQ(session().RemotePlayerCount(), 1);
}

TEST_F(RoomSession, ChatLinesArriveTrimmedAndTooLongOnesAreRefused) {
    std::vector<std::string> chatErrors;
    session().ChatErrorReceived.Connect(
        [&](const std::string& text) { chatErrors.push_back(text); });
    session().QuickPlay();
    // Chat can become available later than the seat, so both are waited for.
    ASSERT_TRUE(Until([&] { return Online() && session().IsChatAvailable(); }));

    // The refusal is immediate and local: the call returns false and reports through the chat
    // error signal, not through the general one.
    EXPECT_FALSE(session().SendChatMessage(std::string(513, 'a')));
    EXPECT_THAT(chatErrors, ElementsAre("The message is too long."));
    EXPECT_TRUE(session().SendChatMessage("  hi "));
    // The sender's own line shows up only after frames have been played, so it is waited for like
    // any other.
    ASSERT_TRUE(Until([&] { return !session().ChatMessages().empty(); }));
    ASSERT_EQ(session().ChatMessages().size(), 1u);
    EXPECT_EQ(session().ChatMessages().front().Message, "hi");
    EXPECT_TRUE(session().IsLocalChatMessage(session().ChatMessages().front()));

    AddPeer();
    ASSERT_EQ(PeerEntersTheLobby(), "ok");
    // A player who enters later can still fetch the lines written before.
    const auto history = Await<RelayChatResponse>(
        [&](auto... then) { peer->client->GetChat("Lobby", peer->identity, then...); });
    ASSERT_TRUE(history);
    ASSERT_EQ(history->Messages.size(), 1u);
    EXPECT_EQ(history->Messages.front().Message, "hi");

    std::vector<std::string> heard;
    // Connected only after "hi" has arrived, so heard can hold nothing but the peer's line.
    session().ChatMessageReceived.Connect(
        [&](const RoomChatMessage& message) { heard.push_back(message.Message); });
    Await<RelaySendChatResponse>(
        [&](auto... then) { peer->client->SendChat("Lobby", "hello", peer->identity, then...); });
    ASSERT_TRUE(Until([&] { return !heard.empty(); }));
    EXPECT_THAT(heard, ElementsAre("hello"));
}

TEST_F(RoomSession, AClientThatDiesMidGameVanishesFromTheCityAfterItsSeatExpires) {
    session().QuickPlay();
    ASSERT_TRUE(Until([&] { return Online(); }));
    AddPeer();
    ASSERT_EQ(PeerEntersTheLobby(), "ok");
    ASSERT_TRUE(Until([&] {
        const auto cars = Scenes::FindAll<QrxRemoteVehicle>();
        return cars.size() == 1 && cars.front()->IsSpawned();
    }));

    // Killed: no more uploads, no leave, and its socket gone.
    peer->client->Owner().Destroy();
    // With the optional empty, Until stops uploading for this player. The client goes first
    // because its callbacks point into the Peer.
    peer.reset();
    const double killed = game.clock.RealSeconds();
    ASSERT_TRUE(Until([&] { return Scenes::FindAll<QrxRemoteVehicle>().empty(); }));
    const double gone = game.clock.RealSeconds() - killed;
    // The car must stay for more than 8 s, so a short silence does not remove a player, and be
    // gone within 14 s, which covers the expiry and the time until the game hears of it.
    EXPECT_GT(gone, 8.0);
    EXPECT_LT(gone, 14.0);
    EXPECT_EQ(session().RemotePlayerCount(), 0);
    EXPECT_TRUE(Online());
}

TEST_F(RoomSession, OnlyTheCreatorSwitchesTheMapAndTheRoomFollows) {
    session().QuickPlay();
    ASSERT_TRUE(Until([&] { return Online(); }));
    session().RequestMapSwitch("night");
    // In a quick play room the player is not the creator, so the request ends in an error and the
    // room goes on.
    EXPECT_THAT(errors, ElementsAre("Only the custom-room creator can switch maps."));
    session().Leave();
    // Leaving takes time. Both the state and the menu scene are waited for, so that the next room
    // starts from a finished exit.
    ASSERT_TRUE(Until([&] {
        return session().State() == MultiplayerSessionState::Offline &&
               Scenes::Active().Name() == "MainMenu11";
    }));

    session().CreateRoom("NightRun", "", false, 4);
    ASSERT_TRUE(Until([&] { return Online(); }));
    AddPeer();
    ASSERT_EQ(PeerEnters({.RoomCode = "NightRun"}), "ok");
    session().RequestMapSwitch("night");
    EXPECT_TRUE(session().IsMapSwitchPending());
    // The pending flag is tested as well, since the session could still read Online on the old map
    // right after the request.
    ASSERT_TRUE(Until([&] {
        return Online() && Scenes::Active().Name() == "MapSceneNight" &&
               !session().IsMapSwitchPending();
    }));
    EXPECT_EQ(session().CurrentMapId(), "night");
    // The other client learns of the switch from the room state sent in reply to its uploads.
    ASSERT_TRUE(Until([&] { return peer->roomState == "map|night"; }));
}

TEST_F(RoomSession, AStalledFrameRejoinsTheSameRoomAsTheSamePlayer) {
    session().QuickPlay();
    ASSERT_TRUE(Until([&] { return Online(); }));
    const int user = session().LocalUserId();
    // The clock jumps 2.5 s between two frames, as it does when the game hangs. The very next
    // frame must notice and start to reconnect.
    game.clock.Advance(2.5);
    game.Frames();
    EXPECT_EQ(session().State(), MultiplayerSessionState::Reconnecting);
    ASSERT_TRUE(Until([&] { return Online(); }));
    // The sign-in is kept through a reconnect, so the relay sees the same user and not a second
    // one.
    EXPECT_EQ(session().LocalUserId(), user);
    EXPECT_EQ(session().CurrentRoom(), "Lobby");
}

TEST_F(RoomSession, AStallWhileTheMapLoadsStillEndsInTheRoomOnItsMap) {
    session().QuickPlay();
    ASSERT_TRUE(Until([&] { return session().State() == MultiplayerSessionState::LoadingScene; }));
    const int user = session().LocalUserId();
    // This time the jump comes while the scene is loading, so the reconnect and the load overlap
    // and the session has to finish both.
    game.clock.Advance(2.5);
    game.Frames();
    EXPECT_EQ(session().State(), MultiplayerSessionState::Reconnecting);
    ASSERT_TRUE(Until([&] { return Online() && Scenes::Active().Name() == "MapSceneDay"; }));
    EXPECT_EQ(session().LocalUserId(), user);
    ASSERT_TRUE(Until([&] { return session().CurrentLocalVehicle() != nullptr; }));
    // A further second of play would reveal a late result of the interrupted load that knocks the
    // session out again.
    game.Advance(1.0);
    EXPECT_TRUE(Online());
}

TEST_F(RoomSession, ARelayThatForgotEverythingTakesThePlayerBackInAsANewOne) {
    session().QuickPlay();
    ASSERT_TRUE(Until([&] { return Online(); }));
    // Dropping the first join from the list makes the later comparison start at the loss of the
    // connection.
    states.clear();
    RestartRelayEmpty();
    // Right after the restart the session has not noticed yet and still reads Online. Without
    // waiting for it to drop first, the next wait would return at once.
    ASSERT_TRUE(Until([&] { return !Online(); }));
    ASSERT_TRUE(Until([&] { return Online(); }));
    EXPECT_EQ(session().CurrentRoom(), "Lobby");
    // The stored session is refused once, and the player signs in afresh over a new socket.
    using enum MultiplayerSessionState;
    // Configuring and Authenticating appear twice: the first pair ends in the refusal, the second
    // belongs to the new sign-in. LoadingScene is missing because the map is already loaded.
    EXPECT_THAT(states, ElementsAre(Reconnecting, Configuring, Authenticating, Configuring,
                                    Authenticating, Joining, Online));
}

TEST_F(RoomSession, AfterARelayRestartAPasswordRoomThatIsGoneSaysSoAndLeadsBackToTheMenu) {
    session().CreateRoom("AliceRoom", "secret", false, 3);
    ASSERT_TRUE(Until([&] { return Online() && game.CanTap("Room Strip/Buttons/Leave"); }));
    AddPeer();
    ASSERT_EQ(PeerEnters({.RoomCode = "AliceRoom", .Password = "secret"}), "ok");
    ASSERT_TRUE(Until([&] { return game.Read("Room Strip/Room Plate/Players") == "2/3"; }));
    EXPECT_FALSE(game.Sees("Room Notice"));

    // The accounts survive this restart and only the rooms are lost, so signing in works and it is
    // the rejoin that fails.
    RestartRelay();
    ASSERT_TRUE(Until([&] { return session().State() == MultiplayerSessionState::Reconnecting; }));
    EXPECT_EQ(game.Read("Room Strip/Room Plate/Room"), "AliceRoom\nReconnecting\u2026");
    // The rejoin finds no such room: that is the end of this room, not a reason to try again.
    ASSERT_TRUE(Until([&] { return session().State() == MultiplayerSessionState::Error; }));
    EXPECT_EQ(session().LastErrorCode(), "RoomNotFound");
    // Gives the strip and the notice time to catch up with the new state before they are read.
    game.Advance(1.0);
    EXPECT_EQ(game.Read("Room Strip/Room Plate/Room"), "AliceRoom\nConnection error");
    EXPECT_EQ(game.Read("Room Notice/Message"), "This room no longer exists.");
    EXPECT_FALSE(game.Sees("Room Strip/Buttons/Admin"));
    QrxUiLocalization::SetLanguage("Russian");
    // One frame is enough for a notice that is already open to change its language.
    game.Frames();
    EXPECT_EQ(game.Read("Room Notice/Message"), "Этой комнаты больше нет.");
    EXPECT_EQ(game.Read("Room Notice/To Menu"), "В МЕНЮ");

    game.Tap("Room Notice/To Menu");
    ASSERT_TRUE(Until([&] {
        return session().State() == MultiplayerSessionState::Offline &&
               Scenes::Active().Name() == "MainMenu11";
    }));
}

TEST_F(RoomSession, AfterARelayRestartQuickPlayGoesOnInAFreshLobbyAsTheSamePlayer) {
    session().QuickPlay();
    ASSERT_TRUE(Until([&] { return Online() && game.CanTap("Room Strip/Buttons/Leave"); }));
    const int user = session().LocalUserId();
    RestartRelay();
    // Waiting for the drop first keeps the later wait for Online from succeeding on the old
    // connection.
    ASSERT_TRUE(Until([&] { return !Online(); }));
    EXPECT_EQ(game.Read("Room Strip/Room Plate/Room"), "Lobby\nReconnecting\u2026");
    ASSERT_TRUE(Until([&] { return Online(); }));
    // While reconnecting the strip ends in an ellipsis, so its absence shows that the strip has
    // followed the session back.
    EXPECT_THAT(game.Read("Room Strip/Room Plate/Room"), testing::Not(testing::EndsWith("\u2026")));
    EXPECT_EQ(session().CurrentRoom(), "Lobby");
    EXPECT_EQ(session().LocalUserId(), user);
    // Unlike the password room above, a missing lobby is made anew, so the session never passes
    // through Error and no notice appears.
    EXPECT_THAT(states, testing::Not(testing::Contains(MultiplayerSessionState::Error)));
    EXPECT_FALSE(game.Sees("Room Notice"));
    AddPeer();
    ASSERT_EQ(PeerEntersTheLobby(), "ok");
    ASSERT_TRUE(Until([&] { return session().RemotePlayerCount() == 1; }));
}

}  // namespace

namespace {

TEST_F(RoomSession, AHostilePeerIsRefusedWhileTheRoomPlaysOn) {
    session().QuickPlay();
    ASSERT_TRUE(Until([&] { return Online(); }));
    AddPeer();
    ASSERT_EQ(PeerEntersTheLobby(), "ok");
    ASSERT_TRUE(Until([&] { return session().RemotePlayerCount() == 1; }));

    const RelayIdentity own = peer->identity;
    RelayIdentity foreign = own;
    // The peer's own token is kept and only the user id is exchanged, so the two do not belong
    // together.
    foreign.credentials.UserId = session().LocalUserId();
    const std::pair<std::string, RelayIdentity> uploads[] = {
        {"J2:e30=%M5:AA^0#1%", own},  // separators of the snapshot text
        {"J2:\xff\xfe%%", own},       // a profile that is not UTF-8
        {"%%", foreign},              // another player's id with this player's token
    };
    for (const auto& [line, identity] : uploads) {
        // A copy of the regular upload with a fresh sequence number, so a refusal is due to the
        // line or the identity and not to an outdated number.
        RelayUpload upload = peer->upload;
        upload.onlineData = line;
        ++upload.clientSequence;
        std::optional<RelayError> refusal;
        bool accepted = false;
        // Until also sends the peer's regular uploads, so one may still be open. The special
        // upload waits until it is answered, and no new one is sent in between because Until
        // returns as soon as the condition holds.
        ASSERT_TRUE(Until([&] { return !peer->client->HotRequestInFlight(); }));
        peer->client->UpdateUserOnline(
            peer->seat, upload, identity,
            [&](const RelayRuntimeUpdateResponse& update) {
                // A refusal can come in two forms: an error, or a normal reply whose
                // UpdateAccepted is false. Both end up in refusal, so one check below covers them.
                accepted = update.Packet.UpdateAccepted;
                if (!accepted) refusal = RelayError{};
            },
            [&](const RelayError& error) { refusal = error; });
        ASSERT_TRUE(Until([&] { return refusal || accepted; }));
        EXPECT_TRUE(refusal) << line;
    }
    const int responses = session().GetDiagnosticsSnapshot().RuntimeResponsesReceived;
    // At least four further responses show that the game's own exchange with the relay goes on.
    ASSERT_TRUE(Until([&] {
        return session().GetDiagnosticsSnapshot().RuntimeResponsesReceived > responses + 3;
    }));
    EXPECT_TRUE(Online());
    EXPECT_EQ(session().RemotePlayerCount(), 1);
}

}  // namespace

namespace {

using Tarmavion::FreeRoam::FreeRoamDirector;
using Tarmavion::FreeRoam::FreeRoamSmashable;

TEST_F(RoomSession, InARoomFreeRoamPaysBoardsButFindsNoPlaceAndShowsTheOtherPlayerOnBothMaps) {
    session().QuickPlay();
    ASSERT_TRUE(Until([&] { return Online(); }));
    AddPeer();
    ASSERT_EQ(PeerEntersTheLobby(), "ok");
    FreeRoamDirector& freeRoam = *FreeRoamDirector::Instance();
    auto& maps = *freeRoam.navigation;
    ASSERT_TRUE(Until([&] { return maps.RemoteCount() == 1; }));
    // Being counted comes before being drawn, so the icons are waited for separately.
    Until([&] { return !maps.MinimapRemoteIcons().empty(); });
    EXPECT_FALSE(freeRoam.ChallengesAvailable());
    EXPECT_FALSE(freeRoam.airdrop->Active());

    // Named as the session names the player.
    std::vector<Vec3> positions;
    std::vector<std::string> names;
    session().CopyRemotePlayerMarkers(positions, names);
    ASSERT_EQ(names.size(), 1u);
    const auto& onMinimap = maps.MinimapRemoteIcons().front();
    EXPECT_TRUE(onMinimap.root->Owner().ActiveSelf());
    EXPECT_EQ(onMinimap.label->Text(), names[0]);
    const auto* fill = onMinimap.root->Owner().Find("Fill")->Get<ui::Image>();
    EXPECT_EQ(fill->color, maps.remotePlayerColor);
    // A square turned by 45 degrees is the diamond that stands for a player on the map.
    EXPECT_NEAR(onMinimap.root->Owner().Find("Fill")->LocalEulerAngles().z, 45.0f, 0.01f);
    EXPECT_EQ(onMinimap.root->Size(), Vec2(16.0f));
    ASSERT_TRUE(Until([&] { return game.CanTap("Room Strip/Buttons/Leave"); }));
    maps.OpenFullMap();
    Until([&] { return !maps.FullMapRemoteIcons().empty(); });
    ASSERT_EQ(maps.FullMapRemoteIcons().size(), 1u);
    EXPECT_TRUE(maps.FullMapRemoteIcons().front().root->Owner().ActiveSelf());
    EXPECT_EQ(maps.FullMapRemoteIcons().front().label->Text(), names[0]);
    // The room's strip sorts above the game's panels, so it stands aside for the open map.
    EXPECT_FALSE(game.CanTap("Room Strip/Buttons/Leave"));
    game.Tap("Full Map/Card/Close");
    EXPECT_FALSE(maps.FullMapOpen());
    EXPECT_TRUE(game.CanTap("Room Strip/Buttons/Leave"));

    // Driving into a place finds nothing, while a coin board still pays.
    auto* access = Tarmavion::VehicleAccessController::Instance();
    access->StartDriving();
    game.Advance(0.5);
    auto& data = Tarmavion::Career::CareerSave::RewardData();
    const auto balance = [&] { return Tarmavion::Garage::GarageVehicleAccess::Balance(data); };
    // The balance is read before both attempts, so it serves to show that the place paid nothing
    // and that the board paid.
    const std::int64_t coins = balance();
    auto* car = Tarmavion::TarmavionVehicleRuntime::ActiveVehicle();
    const auto& monument = *freeRoam.landmarks[3];
    // The car is set down 0.6 above the monument's position and brought to rest, then left there
    // for half a second. That would be the moment to discover the place.
    car->Rigid().Teleport({monument.Owner().Position() + Axis::Up * 0.6f, Quat()});
    car->Rigid().SetVelocity(Vec3(0.0f));
    game.Advance(0.5);
    EXPECT_FALSE(freeRoam.Discovered(3));
    EXPECT_EQ(balance(), coins);
    for (FreeRoamSmashable* prop : freeRoam.worldProps->GetAllInChildren<FreeRoamSmashable>()) {
        // Takes the first reward board whose knockWith is empty, and passes over everything else
        // that can be smashed. The loop stops after one, so only one payment can follow.
        if (prop->Type() != FreeRoamSmashable::Kind::RewardBoard || !prop->knockWith.empty())
            continue;
        prop->Knock({0.0f, 0.0f, 8.0f});
        break;
    }
    game.Frames(1);
    // Exactly 250 more than before: the board pays once, and neither the place nor a second board
    // has added to it.
    EXPECT_EQ(balance(), coins + 250);
}

}  // namespace

namespace {

TEST_F(RoomSessionWithoutItsMap, AJoinThatCannotLoadTheMapLeavesTheRoomWithAnError) {
    session().QuickPlay();
    ASSERT_TRUE(Until([&] { return session().State() == MultiplayerSessionState::Error; }));
    EXPECT_EQ(session().LastErrorCode(), "MapNotInBuild");
    // The room had been joined when the load failed, so an empty name shows that the session has
    // left it again.
    EXPECT_TRUE(session().CurrentRoom().empty());
    ASSERT_FALSE(errors.empty());
    // Only the last message is compared, since others may come before it.
    EXPECT_EQ(errors.back(), "The selected multiplayer map is not available in Build Settings.");
}

}  // namespace

namespace {

TEST_F(RoomSessionOnAnUntrustedRelay, QuickPlayEndsInAConnectionError) {
    session().QuickPlay();
    ASSERT_TRUE(Until([&] { return session().State() == MultiplayerSessionState::Error; }));
    // With no certificate to trust, the secure connection cannot be made, so the failure comes
    // before any room is entered.
    EXPECT_EQ(session().LastErrorCode(), "ConnectionError");
    EXPECT_TRUE(session().CurrentRoom().empty());
}

}  // namespace

namespace {

/// The city in a room with the other player put where a test wants, in each language; drawn
/// only when pictures are asked for, since laying out is enough to see what covers what.
class RoomSessionDrawing : public RoomSession, public testing::WithParamInterface<const char*> {
protected:
    void Shoot(const std::string& name) {
        // The 0.3 s are played whether or not pictures are wanted, so a test runs through the same
        // frames in both cases.
        game.Advance(0.3);
        if (const char* folder = std::getenv("ROOM_PICTURES"))
            game.Screenshot(std::string(folder) + "/" + name + "_" + GetParam() + ".png");
    }
    /// Puts the other player's car there and waits until the maps show it there.
    void PutPeer(Vec3 where) {
        // Only the peer's record changes here. The position travels with its next upload, which
        // Until sends, and comes back to the game through the relay.
        peer->at = where;
        ASSERT_TRUE(Until([&] {
            std::vector<Vec3> positions;
            std::vector<std::string> names;
            session().CopyRemotePlayerMarkers(positions, names);
            // Playback smooths the movement, so anything within 2 of the target counts as arrived.
            return positions.size() == 1 && Distance(positions[0], where) < 2.0f;
        }));
        game.Frames(2);
    }
    /// Where in the back-to-front order of what is drawn the graphic stands; -1 when not drawn.
    static int DrawnAt(const ui::Graphic* graphic) {
        // The canvases are brought up to date first, or the order would be that of the previous
        // layout.
        ui::UpdateCanvases();
        const auto& shown = ui::CanvasSystem::Current().Shown();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].graphic == graphic) return static_cast<int>(i);
        return -1;
    }
};

TEST_P(RoomSessionDrawing, TheOtherPlayerIsDrawnOverThePlacesAndItsNameIsReadWholeOnTheMinimap) {
    QrxUiLocalization::SetLanguage(GetParam());
    session().QuickPlay();
    ASSERT_TRUE(Until([&] { return Online() && game.CanTap("Room Strip/Buttons/Leave"); }));
    // Drawing has to be started before the first picture is taken; without the variable the test
    // only lays things out.
    if (std::getenv("ROOM_PICTURES")) game.StartDrawing();
    AddPeer();
    ASSERT_EQ(PeerEntersTheLobby(), "ok");
    const auto* car = Tarmavion::TarmavionVehicleRuntime::ActiveVehicle();
    ASSERT_TRUE(car);
    const Vec3 own = car->Owner().Position();
    Tarmavion::FreeRoam::FreeRoamDirector& freeRoam =
        *Tarmavion::FreeRoam::FreeRoamDirector::Instance();
    auto& maps = *freeRoam.navigation;
    Vec3 pin = freeRoam.landmarks.front()->Owner().Position();
    // Finds the landmark nearest to the player's car, starting from the first in the list, so that
    // its icon is likely to be in the minimap's window.
    for (const auto& landmark : freeRoam.landmarks) {
        const Vec3 place = landmark->Owner().Position();
        if (Distance(place, own) < Distance(pin, own)) pin = place;
    }

    const ui::Box& frame = *maps.minimap;
    const Vec2 middle = frame.ScreenRect().Center();
    // The map is round, so half its width less a margin of 5 is the radius allowed: 200 across
    // gives 95.
    const float window = frame.ScreenRect().Size().x * 0.5f - 5.0f;  // the round map's edge
    const Rect badge = maps.north->ScreenRect();
    // The first place puts the peer right on a landmark. The others lie 2000 away in four
    // directions, far outside the window, so the icon and its name are pressed against the edge,
    // once beside the north badge.
    const std::pair<const char*, Vec3> places[] = {
        {"19_pin", pin},
        {"19_north", own + Vec3(0, 0, 2000)},
        {"19_south", own + Vec3(0, 0, -2000)},
        {"19_east", own + Vec3(2000, 0, 0)},
        {"19_west", own + Vec3(-2000, 0, 300)},
    };
    for (const auto& [name, where] : places) {
        PutPeer(where);
        const auto& icon = maps.MinimapRemoteIcons().front();
        const auto* fill = icon.root->Owner().Find("Fill")->Get<ui::Image>();
        // Over every place icon and the north badge.
        for (const auto& place : maps.mapIcons) {
            // A higher number is drawn later and so lies on top. An image that is not drawn gives
            // -1 and passes, but a player icon that is not drawn fails even then, since -1 is not
            // greater than -1.
            for (const auto* image : place->Owner().GetAllInChildren<ui::Image>())
                EXPECT_GT(DrawnAt(fill), DrawnAt(image)) << name;
        }
        EXPECT_GT(DrawnAt(fill), DrawnAt(maps.north->Owner().Get<ui::Image>())) << name;
        // The name's letters lie within the round map and clear of the badge.
        ui::Label& label = *icon.label;
        // The bounds of the letters themselves are used, not those of the label's box, which may
        // be larger than the text. They are in the label's own space and must be converted to the
        // screen before they can be compared.
        const Rect ink = label.Block().InkBounds();
        const Vec2 low = label.GetBox().LocalToScreen(ink.Min());
        const Vec2 high = label.GetBox().LocalToScreen(ink.Max());
        // An empty or collapsed name would pass the checks below without showing anything, so a
        // real width is required first.
        ASSERT_GT(high.x - low.x, 10.0f) << name;
        // A circle contains a rectangle exactly when it contains all four corners, so testing two
        // of them would not be enough.
        for (const Vec2& corner : {low, high, Vec2(low.x, high.y), Vec2(high.x, low.y)})
            EXPECT_LE(Distance(corner, middle), window) << name;
        EXPECT_FALSE(Rect::FromMinMax(low, high).Overlaps(badge)) << name;
        Shoot(name);
    }

    // The full map's key names the other players' diamond.
    PutPeer(own + Vec3(60, 0, 90));
    game.Tap("Minimap");
    ASSERT_TRUE(maps.FullMapOpen());
    EXPECT_TRUE(game.Sees("Full Map/Card/Legend/Row 6/Key"));
    // The expected text comes from the same translation table, so the check holds in each
    // language.
    EXPECT_EQ(game.Read("Full Map/Card/Legend/Row 6/Label"),
              QrxUiLocalization::Text("freeroam.map.players"));
    Shoot("19_fullmap");
    game.Tap("Full Map/Card/Close");

    // Almost at the player's own position, where the two icons on the map fall together.
    PutPeer(own + Vec3(0, 1.5f, 0));
    Shoot("18_on_top");
}

// The whole test runs once for each language, with a new game and relay every time. The value also
// goes into the names of the pictures.
INSTANTIATE_TEST_SUITE_P(Languages, RoomSessionDrawing,
                         testing::Values("English", "Turkish", "Azerbaijan", "Russian"));

}  // namespace
