/*
 * Runs the relay server on a thread of the test's own process and drives it over TLS, with the
 * real game client and with raw sockets that misbehave. A test adjusts the fixture's options
 * first, then starts the server from them, mostly through `ShareARoom`, which also seats two
 * players on different transports. Each test runs once on SQLite and once on PostgreSQL. The first
 * tests cover ordinary play, errors and a restart; several later ones set a bad peer beside the
 * two players, who must play on undisturbed.
 */
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/json.h"
#include "engine/net/web_socket.h"
#include "online/relay/relay_client.h"
#include "online/relay/relay_socket.h"
#include "raw_client.h"
#include "relay_players.h"
#include "relay_server/transport/server.h"
#include "servers.h"
#include "support/socket_frame.h"
#include "support/world_test.h"
#include "wire/motion/motion_packet_codec.h"

using namespace engine;
using namespace QRX::Multiplayer;
using namespace std::chrono_literals;
using testing::ElementsAre;
using Transport = RelayTransportPreference;
using support::Player;
using support::RawClient;
using support::RelayPlayers;

namespace {

/// The real client against the real server, over TLS. The game's clock stands still unless a test
/// moves it, so a slow machine never trips the client's own time limits.
enum class Store { Sqlite, Postgres };

// Options take effect when the server is built, so a test changes them before it calls
// `StartServer` or `ShareARoom`.
class Loopback : public RelayPlayers, public testing::WithParamInterface<Store> {
protected:
    Loopback() {
        options.settings.tickMs = 100;
        if (GetParam() == Store::Postgres)
            options.database = support::SharedPostgres().NewDatabase();
    }
    // Destroying a thread that was not joined ends the whole program, so the server is stopped
    // here even when a test returns early.
    ~Loopback() override { StopServer(); }

    void StartServer() {
        server.emplace(options);
        // The first start asks for port 0 and gets a free one. Writing it back makes a restart
        // listen on the same port, so that clients made earlier can still reach the server.
        options.port = server->Port();
        serving = std::thread([this] { server->Run(); });
    }
    void StopServer() {
        // A second call does nothing, so a test may stop the server itself and leave the rest to
        // the destructor.
        if (!server) return;
        // The order matters: `Stop` lets `Run` return, the join waits until it has, and only then
        // may the server be destroyed. An earlier reset would take the object away from under its
        // thread.
        server->Stop();
        serving.join();
        server.reset();
    }

    // Needs a started server, for the port is still 0 before the first start.
    Player& NewPlayer(Transport transport,
                      const std::function<void(QrxMultiplayerConfig&)>& adjust = {}) {
        return RelayPlayers::NewPlayer(options.port, Certificate(), transport, adjust);
    }
    Player& SignIn(Player& player) { return RelayPlayers::SignIn(player); }
    Player& SignIn(Transport transport) { return SignIn(NewPlayer(transport)); }
    // Ann holds a socket and bo posts, so tests built on this cover both transports at once. The
    // checks are EXPECT and not ASSERT, which can't be used in a function that returns a value.
    std::pair<Player&, Player&> ShareARoom() {
        StartServer();
        Player &ann = SignIn(Transport::WebSocketOnly), &bo = SignIn(Transport::HttpPost);
        EXPECT_EQ(Enter(ann, {.RoomCode = "Çay", .IsCreateRequest = true}), "ok");
        EXPECT_EQ(Enter(bo, {"Çay"}), "ok");
        return {ann, bo};
    }
    // The server's certificate lies in its data folder; clients have to be given it as trusted, or
    // they refuse the connection.
    std::filesystem::path Certificate() const { return options.dataFolder / "relay-cert.pem"; }
    WebAddress Address(std::string host = "localhost") const {
        return {true, host, std::to_string(options.port)};
    }

    QRX::Relay::ServerOptions options{.dataFolder = folder.Path() / "relay", .port = 0};
    std::optional<QRX::Relay::Server> server;
    std::thread serving;
};

// The names end up in the test's full name, such as
// Stores/Loopback.LockedFullAndUnlistedRooms/Sqlite, which lets a filter pick one store.
INSTANTIATE_TEST_SUITE_P(Stores, Loopback, testing::Values(Store::Sqlite, Store::Postgres),
                         [](const testing::TestParamInfo<Store>& store) {
                             return store.param == Store::Sqlite ? "Sqlite" : "Postgres";
                         });

TEST_P(Loopback, ASocketAndAPosterShareMotionProfilesAndTheMap) {
    const auto pair = ShareARoom();
    Player &ann = pair.first, &bo = pair.second;
    EXPECT_EQ(ann.client->TransportName(), "WS");
    EXPECT_EQ(bo.client->TransportName(), "POST");
    for (Player* player : {&ann, &bo}) {
        Await<RelaySetPlayerProfileResponse>(*player, [&](auto... then) {
            player->client->SetPlayerProfile(player->identity.credentials, 1, "e30", then...);
        }).value();
    }
    // Ann opened the room, so a map that bo writes must not reach her. Playing on in between gives
    // it time to arrive if it were passed on; her own map must then reach both.
    bo.roomStateToWrite = "map|swamp";
    ExpectBothStillPlay(ann, bo);
    EXPECT_EQ(ann.roomState, "");
    ann.roomStateToWrite = "map|night";
    EXPECT_TRUE(Until([&] { return bo.roomState == "map|night" && ann.roomState == "map|night"; }));

    EXPECT_EQ(ann.profiles[bo.Id()], "e30");
    EXPECT_EQ(bo.profiles[ann.Id()], "e30");
    // Finds the first neighbours that don't rise by exactly one: 4, 5, 7 would stop at the 5.
    // Reaching the end means that no update was lost, repeated or out of order.
    for (const std::vector<int>& heard : {ann.sequences[bo.Id()], bo.sequences[ann.Id()]}) {
        EXPECT_EQ(std::ranges::adjacent_find(heard, [](int a, int b) { return b != a + 1; }),
                  heard.end());
    }
}

TEST_P(Loopback, TheyShareChatPingsAndLeaving) {
    const auto pair = ShareARoom();
    Player &ann = pair.first, &bo = pair.second;
    RelayChatResponse pushedChat;
    RelayRoomStatus pushedStatus;
    ann.client->ChatReceived.Connect([&](const RelayChatResponse& chat) { pushedChat = chat; });
    ann.client->RoomStatusReceived.Connect(
        [&](const RelayRoomStatus& status) { pushedStatus = status; });

    // The texts hold marks that the relay's own frames use, such as ^, # and %, besides quotes and
    // letters beyond ASCII. All must arrive unchanged, save for the spaces around bo's line, which
    // are trimmed.
    ASSERT_TRUE(Say(ann, "100% ^ready#") && Say(bo, " привет & \"co\" "));
    // A counter of 2 means that both lines have arrived, ann's copy by a push over her socket.
    ASSERT_TRUE(Until([&] { return pushedChat.Counter == 2 && bo.chatCounter == 2; }));
    EXPECT_EQ(pushedChat.Messages.at(1).Message, "привет & \"co\"");
    EXPECT_EQ(pushedChat.Messages.at(1).User, "Əli2");
    const auto fetched = Await<RelayChatResponse>(
        bo, [&](auto... then) { bo.client->GetChat(bo.seat.room, bo.identity, then...); });
    EXPECT_EQ(fetched.value().Messages.at(0).Message, "100% ^ready#");

    EXPECT_EQ(Json::parse(Quality(bo, "Ping", {{"Nonce", "abc"}}))["nonce"], "abc");
    Quality(bo, "ReportConnectionQuality", {{"RttMs", "42"}});
    Quality(ann, "SubscribeRoomUpdates", {{"Channels", "status"}});
    ASSERT_TRUE(Until([&] { return pushedStatus.Players.size() == 2; }));
    // The relay measures the round trip itself on ann's socket, whereas for bo, who posts, it
    // shows the 42 ms that he reported.
    EXPECT_TRUE(pushedStatus.Players[0].Source == "ws-measured" && pushedStatus.Players[0].RttMs);
    EXPECT_EQ(pushedStatus.Players[1].RttMs, 42);

    bool left = false;
    // Uploads and publishing stop first, so that none is still being sent for a room she has left.
    ann.uploading = false;
    ann.client->StopPublishing();
    ann.client->LeaveRoom(
        ann.identity.credentials, [&] { left = true; }, ann.OnError());
    EXPECT_TRUE(Until([&] { return left && !bo.departed.empty(); }));
    // An exact match, so a departure that was announced twice would fail.
    EXPECT_THAT(bo.departed, ElementsAre(ann.Id()));
}

TEST_P(Loopback, LockedFullAndUnlistedRooms) {
    StartServer();
    Player &ann = SignIn(Transport::PreferWebSocket), &bo = SignIn(Transport::HttpPost),
           &cy = SignIn(Transport::PreferWebSocket);
    EXPECT_EQ(Enter(ann, {.RoomCode = "Den",
                          .Password = "sır",
                          .IsCreateRequest = true,
                          .Visibility = "unlisted",
                          .MaxPlayers = 1}),
              "ok");
    EXPECT_EQ(Enter(bo, {"Den", "sir"}), "WrongPassword");
    // The room was asked for with one seat and still takes bo as a second player; only cy, the
    // third, finds it full. A request for 1 thus counts as 2.
    EXPECT_EQ(Enter(bo, {"Den", "sır"}), "ok");
    EXPECT_EQ(Enter(cy, {"Den", "sır"}), "RoomFull");
    EXPECT_EQ(Enter(cy, {"Nowhere"}), "RoomNotFound");
    // Trying again can't help with a room that doesn't exist, so the advice is to stop, unlike the
    // rejoin after an expiry or a restart.
    EXPECT_EQ(cy.error->Recovery, RelayRecoveryAction::Stop);
    EXPECT_EQ(
        Enter(cy, {.RoomCode = "Lobby", .JoinMode = RoomJoinMode::Auto, .CreateIfMissing = true}),
        "ok");

    const auto list =
        Await<RelayRoomsOnlineResponse>(bo, [&](auto... then) { bo.client->RoomsOnline(then...); });
    // Two rooms are open by now, but Den is unlisted, so Lobby is the only one to appear.
    ASSERT_EQ(list.value().Rooms.size(), 1u);
    EXPECT_EQ(list->Rooms[0].ToSummary().Code, "Lobby");
}

TEST_P(Loopback, ASilentMemberExpiresAndIsToldToRejoin) {
    options.settings.offlineAfter = 4;
    const auto pair = ShareARoom();
    Player &ann = pair.first, &bo = pair.second;
    // Her socket stays open and only her uploads cease, so it is silence and not a broken
    // connection that makes her expire.
    ann.uploading = false;
    ASSERT_TRUE(Until([&] { return ann.error && !bo.departed.empty(); }));
    EXPECT_EQ(ann.error->Recovery, RelayRecoveryAction::Rejoin);
}

TEST_P(Loopback, ARestartKeepsIdentitiesAndAsksForARejoin) {
    const auto pair = ShareARoom();
    Player &ann = pair.first, &bo = pair.second;
    bo.uploading = false;
    // With no request of bo's under way, the restart can't cut one short and give him a connection
    // error in place of the relay's own advice to rejoin.
    ASSERT_TRUE(Until([&] { return !bo.client->HotRequestInFlight(); }));
    StopServer();
    StartServer();
    bo.uploading = true;
    // Ann learns of the restart from her broken socket. Bo has none, so he finds out when his next
    // post reaches a server that no longer has his room.
    ASSERT_TRUE(Until([&] { return ann.error && bo.error; }));
    EXPECT_EQ(ann.error->Code, "WebSocketDisconnected");
    EXPECT_EQ(bo.error->Recovery, RelayRecoveryAction::Rejoin);
    for (Player* player : {&ann, &bo}) {
        const int before = player->Id();
        // Ids come from the store, which the restart left in place, so signing in again must not
        // make new users.
        EXPECT_EQ(SignIn(*player).Id(), before);
    }
}

TEST_P(Loopback, AStallFailsTheSocketAndEveryRequestOnItUnlessCancelled) {
    StartServer();
    Player& ann = SignIn(Transport::WebSocketOnly);
    int failures = 0;
    for (int i = 0; i < 17; ++i) {
        ann.client->RoomsOnline({}, [&](const RelayError&) {
            if (++failures == 3) ann.client->CancelAll();
        });
    }
    // Of the 17 requests one fails at once, which means that the client lets 16 wait for answers.
    EXPECT_EQ(failures, 1);
    // The clock moves only here, past the client's time limit. The stall then fails waiting
    // requests one by one until the third failure in all, whose handler cancels the other 14, so
    // the count stays at 3 and not 17.
    clock.Advance(2.5);
    Frames();
    EXPECT_EQ(failures, 3);
    // The same client must be able to connect again after its socket has failed.
    EXPECT_TRUE(Configure(ann) && ann.client->ConnectionReady());
}

TEST_P(Loopback, AnUntrustedOrMisnamedServerAndPlainHttpAreRefused) {
    // The certificate is not issued for this address, so a client that trusts the certificate
    // itself must still turn away because of the name.
    options.bind = "127.0.0.2";
    StartServer();
    const std::string port = std::to_string(options.port);
    const auto refusalAt = [&](const std::string& base) {
        Player& player = NewPlayer(
            Transport::HttpPost, [&](QrxMultiplayerConfig& config) { config.BaseEndpoint = base; });
        return Configure(player) ? "none" : player.error->Code;
    };
    const auto socketFails = [&](const WebAddress& address, const std::filesystem::path& trusted) {
        QrxRelaySocket socket(address, "/relay", trusted);
        // This socket belongs to no client, so the test has to pump it until it either opens or
        // fails.
        Until([&] {
            socket.Pump();
            return socket.Failed() || socket.IsOpen();
        });
        return socket.Failed();
    };
    EXPECT_EQ(refusalAt("https://127.0.0.2:" + port + "/"), "ConnectionError");
    EXPECT_TRUE(socketFails(Address("127.0.0.2"), Certificate()));
    // Names under .invalid never resolve, so getting this code and not a connection error shows
    // that plain HTTP is refused before any attempt to connect.
    EXPECT_EQ(refusalAt("http://relay.invalid/"), "InsecureEndpoint");

    StopServer();
    options.bind = "127.0.0.1";
    StartServer();
    // The name is right again and only the trusted certificate is missing, which must be enough to
    // refuse.
    EXPECT_FALSE(Configure(
        NewPlayer(Transport::HttpPost, [](auto& config) { config.TrustedCertificate.clear(); })));
    EXPECT_TRUE(socketFails(Address(), ""));
    // The same address with the certificate opens, so the refusal just before came from missing
    // trust and not from a server that was down.
    EXPECT_FALSE(socketFails(Address(), Certificate()));
}

/// A bare socket that sends whatever it likes.
class Rogue final : public WebSocket::Listener {
public:
    // The handlers run on a thread other than the test's, as `deaf` can block one while the test
    // goes on, so what they share with it is atomic.
    std::atomic<bool> open = false, ended = false, toldToBackOff = false, deaf = false;
    std::atomic<int> answers = 0;

private:
    void OnOpen() override { open = true; }
    void OnEnd() override { ended = true; }
    bool OnText(std::string text) override {
        // Adds 1 only for a reply to a request, which carries a body and an id, so that pushed
        // messages don't upset the count.
        answers += text.starts_with("{\"body\"") && text.find("\"id\"") != text.npos;
        if (text.find("backoff") != text.npos) toldToBackOff = true;
        // Blocks the handler while `deaf` is set, so the socket reads nothing more. Whoever sets
        // it must clear it and notify, or this thread never moves on.
        deaf.wait(true);
        return true;
    }
};

TEST_P(Loopback, HostilePeersAreRefusedWhileTheOthersPlayOn) {
    options.settings.maxMessageBytes = 8192;
    options.settings.maxSendQueueBytes = 65'536;
    // High enough that the chat limit doesn't swallow bo's long lines below. The idle time is an
    // hour for a like reason: a rogue whose connection ends was dropped for its behaviour and not
    // for being quiet.
    options.settings.chatLines = {100, 100};
    options.settings.idleSeconds = 3600;
    const auto pair = ShareARoom();
    Player &ann = pair.first, &bo = pair.second;

    std::shared_ptr<Rogue> rogue;
    std::optional<WebSocket> socket;
    const auto send = [&](const std::string& frame) {
        // Repeats until the socket takes the frame, and gives up once the connection has ended, as
        // it then never would.
        Until([&] { return rogue->ended || socket->TrySend(frame); });
    };
    // Brings a fresh rogue into the players' room by the same steps as a real client, waiting for
    // each answer before the next request. Each one starts with its flags unset, so an end seen
    // later belongs to this connection.
    const auto sneakIn = [&] {
        rogue = std::make_shared<Rogue>();
        socket.emplace(
            WebSocket::Options{Address(), "/relay", "qrx-relay.v1", 4 << 20, Certificate()}, rogue);
        Until([&] { return rogue->open.load(); });
        int sent = 0;
        for (const std::string fields :
             {R"("Config","Game":"tarmavion","ProtocolVersion":"4","MatchVersion":"5")",
              R"("Auth")", R"("JoinRoom","RoomID":"Çay")"}) {
            send(R"({"id":1,"fields":{"Request":)" + fields + "}}");
            ++sent;
            Until([&] { return rogue->answers == sent; });
        }
    };

    // Three ways to be refused: a byte that is never valid in UTF-8 text, 100,000 bytes where 8192
    // are allowed, and 5000 opening braces, which fit the limit but nest far too deep.
    for (const std::string& frame :
         {std::string("U?1|0||1^%%\xFF"), std::string(100'000, 'U'), std::string(5000, '{')}) {
        sneakIn();
        send("U?1|0||1^J2:^^#%9%#%");
        send(frame);
        EXPECT_TRUE(Until([&] { return rogue->ended.load(); }));
    }

    sneakIn();
    // Up to 1999 updates go out as fast as the socket takes them. The relay has to ask for a
    // slower pace before they run out.
    for (int i = 1; i < 2000 && !rogue->toldToBackOff; ++i)
        send("U?" + std::to_string(i) + "|0||1^%%");
    EXPECT_TRUE(rogue->toldToBackOff);
    ExpectBothStillPlay(ann, bo);

    sneakIn();
    rogue->deaf = true;
    // Each line of 8000 bytes fits the message limit of 8192. As the rogue no longer reads, what
    // the relay has for it piles up towards the 65,536 bytes allowed, while the players must
    // notice nothing.
    for (int i = 0; i < 6; ++i) Say(bo, std::string(8000, 'x'));
    for (int i = 0; i < 15; ++i) {
        Say(bo, "again");
        ExpectBothStillPlay(ann, bo);
    }
    // Released before the wait below, because the blocked handler would otherwise keep the end of
    // the connection from being reported.
    rogue->deaf = false;
    rogue->deaf.notify_all();
    EXPECT_TRUE(Until([&] { return rogue->ended.load(); }));
    ExpectBothStillPlay(ann, bo);
}

TEST_P(Loopback, APortInUseIsOneClearError) {
    StartServer();
    QRX::Relay::ServerOptions second = options;
    // The copied options hold the port that the first server got. A data folder of its own leaves
    // the port as the only thing to clash over.
    second.dataFolder = folder.Path() / "second";
    EXPECT_THAT([&] { QRX::Relay::Server clash(second); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("in use")));
    using std::filesystem::perms;
    // The private key must be readable by its owner alone, whatever the user's default permissions
    // are.
    EXPECT_EQ(status(options.dataFolder / "relay-key.pem").permissions(),
              perms::owner_read | perms::owner_write);
}

/// A chunked post as a stranger might write one, with its chunks and trailer given.
std::string ChunkedPost(const std::string& chunks) {
    return "POST /setuper.php HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n\r\n" +
           chunks;
}

TEST_P(Loopback, HugeTrailersAndEndlessChunkExtensionsEndOnlyTheirConnection) {
    const auto pair = ShareARoom();
    Player &ann = pair.first, &bo = pair.second;
    // A chunk size followed by 32 MiB of extension with no line end, so the relay can't learn
    // where the chunk starts and has to give up at some limit of its own.
    const std::string endless = "5;" + std::string(32 << 20, 'x');
    // The other request is whole but carries a trailer of 70,000 bytes. That may fit into the
    // system's buffers, so the number of bytes sent is checked only for the huge one.
    for (const std::string& request :
         {ChunkedPost("5\r\nhello\r\n0\r\nX-Pad: " + std::string(70'000, 'p') + "\r\n\r\n"),
          ChunkedPost(endless)}) {
        RawClient stranger({options.port, Certificate()});
        ASSERT_TRUE(stranger.Open());
        // The relay stops reading long before the end.
        if (request.size() > (1u << 20))
            EXPECT_LT(stranger.Send(request), request.size());
        else
            stranger.Send(request);
        EXPECT_TRUE(stranger.Ended(5s));
        ExpectBothStillPlay(ann, bo);
    }
}

TEST_P(Loopback, ASocketThatDoesNotSignInIsDroppedAfterTheHandshakeTime) {
    options.settings.handshakeSeconds = 2;
    const auto pair = ShareARoom();
    Player &ann = pair.first, &bo = pair.second;
    RawClient idler({options.port, Certificate()});
    ASSERT_TRUE(idler.Open() && idler.UpgradeToSocket());
    // The idler finishes TLS and the upgrade and even sends a valid first request, but never signs
    // in. Talking must not extend its 2 seconds, whereas ann and bo, who did sign in, stay past
    // them.
    idler.Send(support::ClientFrame(
        0x1,
        R"({"id":1,"fields":{"Request":"Config","Game":"tarmavion","ProtocolVersion":"4","MatchVersion":"5"}})"));
    EXPECT_TRUE(idler.Ended(6s));
    ExpectBothStillPlay(ann, bo);
}

TEST_P(Loopback, APeerThatClosesRightBehindItsLastBytesIsLetGoAtOnce) {
    // So long that only the peer's end can let the connection go within the test.
    options.settings.handshakeSeconds = 60;
    StartServer();
    const int peer = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<std::uint16_t>(options.port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The relay has met the socket, found it empty and waits for its first bytes.
    std::this_thread::sleep_for(300ms);
    // The start of a TLS record and the end arrive together, as a busy relay finds them.
    const int on = 1;
    // Holds back the few bytes until the shutdown, so that data and end travel together.
    setsockopt(peer, IPPROTO_TCP, TCP_CORK, &on, sizeof on);
    const char start[] = {0x16, 0x03, 0x01, 0x00, 0x50};
    // The flag turns a closed connection into an error, where a SIGPIPE would end the test
    // program. The header announces a record whose body never follows, so the relay is left with
    // an unfinished handshake.
    ASSERT_EQ(send(peer, start, sizeof start, MSG_NOSIGNAL), std::ssize(start));
    // Closes only the sending side, so the test can still read and notice when the relay closes
    // its own.
    shutdown(peer, SHUT_WR);
    bool ended = false;
    for (const auto end = std::chrono::steady_clock::now() + 3s;
         !ended && std::chrono::steady_clock::now() < end;) {
        pollfd wait{peer, POLLIN, 0};
        char byte = 0;
        // A result of 0 is an orderly close and -1 a reset, and both count as the end; a received
        // byte does not. The 3 s of trying are far less than the 60 s handshake limit, so that
        // limit can't be what closes it.
        ended = poll(&wait, 1, 100) == 1 && recv(peer, &byte, 1, 0) <= 0;
    }
    EXPECT_TRUE(ended);
    close(peer);
}

/// An upgrade to the relay's WebSocket, of the given version.
std::string UpgradeRequest(int version) {
    return "GET /relay HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: " +
           std::to_string(version) + "\r\nSec-WebSocket-Protocol: qrx-relay.v1\r\n\r\n";
}

TEST_P(Loopback, FramesRightBehindTheUpgradeAndInFragmentsAreReadAndAnOldVersionIsRefused) {
    StartServer();
    const std::string config =
        R"({"id":7,"fields":{"Request":"Config","Game":"tarmavion","ProtocolVersion":"4","MatchVersion":"5"}})";
    // The first fragment lacks the final bit, and the rest continues it.
    std::string first = support::ClientFrame(0x1, config.substr(0, 40));
    first[0] = 0x01;
    // Opcode 0 marks a continuation, and this frame keeps its final bit, so the two together make
    // one message.
    std::string rest = support::ClientFrame(0x0, config.substr(40));
    RawClient eager({options.port, Certificate()});
    ASSERT_TRUE(eager.Open());
    // One write carries the upgrade and both frames, so they may arrive in a single read. A relay
    // that dropped what follows the header would never answer id 7.
    eager.Send(UpgradeRequest(13) + first + rest);
    std::string heard;
    for (int tries = 0; tries < 50 && heard.find(R"("id":7)") == std::string::npos; ++tries)
        heard += eager.Receive(100ms);
    EXPECT_TRUE(heard.starts_with("HTTP/1.1 101")) << heard;
    EXPECT_THAT(heard, testing::HasSubstr(R"(Config?)"));

    RawClient old({options.port, Certificate()});
    ASSERT_TRUE(old.Open());
    old.Send(UpgradeRequest(8));
    // 426 means Upgrade Required, the answer to a WebSocket version that a server doesn't speak.
    // The connection must then end too.
    EXPECT_TRUE(old.Receive(2s).starts_with("HTTP/1.1 426"));
    EXPECT_TRUE(old.Ended(5s));
}

TEST_P(Loopback, ARequestInPiecesAndRequestsBackToBackAreEachAnswered) {
    StartServer();
    const std::string body = "Request=Config&Game=tarmavion&ProtocolVersion=4&MatchVersion=5";
    const std::string header =
        "POST /setuper.php HTTP/1.1\r\nHost: localhost\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n";
    RawClient client({options.port, Certificate()});
    ASSERT_TRUE(client.Open());
    std::string heard;
    // Counts afresh over all the text heard so far, because a status line may be split between two
    // reads. `heard` lives on between calls, so the wanted number includes earlier answers: 4
    // below is the first one and three more.
    const auto answered = [&](std::size_t wanted) {
        std::size_t count = 0;
        for (int tries = 0; tries < 30 && count < wanted; ++tries) {
            heard += client.Receive(100ms);
            count = 0;
            for (std::size_t at = 0; (at = heard.find("HTTP/1.1 200", at)) != std::string::npos;
                 ++at)
                ++count;
        }
        return count;
    };
    // The body comes once the relay has read all there was of the header, and waits for more.
    client.Send(header);
    std::this_thread::sleep_for(300ms);
    // Only now is the request complete, so its one answer shows that the relay kept the header
    // while it waited.
    client.Send(body);
    EXPECT_EQ(answered(1), 1u);
    // More come while the one before is read or answered.
    for (int i = 0; i < 3; ++i) {
        client.Send(header + body);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(answered(4), 4u) << heard;
}

TEST_P(Loopback, PingFloodsHastyOpenersAndSlowKeyExchangesAreRefused) {
    // Allows a burst of 3 openings and refills so slowly that none comes back during the test.
    options.settings.connectionOpenings = {0.01f, 3};
    StartServer();
    RawClient weak({options.port, Certificate(), "P-384"});
    // This client offers only a costly key exchange and is refused, yet the attempt still uses up
    // an opening.
    EXPECT_FALSE(weak.Open());

    RawClient pinger({options.port, Certificate(), "X25519"});
    ASSERT_TRUE(pinger.Open() && pinger.UpgradeToSocket());
    // The library's client puts AES-256 first, but the cheaper AES-128 is just as safe.
    EXPECT_EQ(pinger.Cipher(), "TLS_AES_128_GCM_SHA256");
    std::string pings;
    // 0x9 is the opcode of a ping, which a server has to answer. 2000 of them cost the sender
    // almost nothing, so the relay must hang up rather than reply to all.
    for (int i = 0; i < 2000; ++i) pings += support::ClientFrame(0x9, "");
    pinger.Send(pings);
    EXPECT_TRUE(pinger.Ended(5s));

    // Two are spent already, and the third is the last of the burst.
    std::vector<std::unique_ptr<RawClient>> hasty;
    for (int i = 0; i < 2; ++i) {
        hasty.push_back(
            std::make_unique<RawClient>(RawClient::Options{options.port, Certificate()}));
        // The first of these is the third opening and succeeds; the next is the fourth and fails.
        // The vector keeps the clients alive, so earlier connections stay open meanwhile.
        EXPECT_EQ(hasty.back()->Open(), i == 0) << i;
    }
}

TEST_P(Loopback, LoginsAreAnsweredAtOnceWhileAStrangerHashesPasswords) {
    // As if the stranger came from many addresses.
    for (QRX::Relay::Rate* rate :
         {&options.settings.passwordHashes, &options.settings.wrongPasswordsPerAddress,
          &options.settings.requests, &options.settings.joins, &options.settings.wrongPasswords})
        *rate = {1000, 1000};
    StartServer();
    Player& ann = SignIn(Transport::WebSocketOnly);
    ASSERT_EQ(Enter(ann, {.RoomCode = "Den", .Password = "sır", .IsCreateRequest = true}), "ok");

    const auto stranger = std::make_shared<Rogue>();
    WebSocket socket({Address(), "/relay", "qrx-relay.v1", 1 << 20, Certificate()}, stranger);
    const auto send = [&](const std::string& fields) {
        Until([&] {
            return stranger->ended ||
                   socket.TrySend(R"({"id":1,"fields":{"Request":)" + fields + "}}");
        });
    };
    Until([&] { return stranger->open.load(); });
    send(R"("Config","Game":"tarmavion","ProtocolVersion":"4","MatchVersion":"5")");
    send(R"("Auth")");
    // Both answers must be in before the guesses start, since joining needs a signed-in user.
    Until([&] { return stranger->answers == 2; });
    // Each guess at Den's password makes the relay compute a slow hash, so 200 of them are a long
    // queue of work.
    for (int i = 0; i < 200; ++i) send(R"("JoinRoom","RoomID":"Den","Password":"guess")");

    const auto started = std::chrono::steady_clock::now();
    SignIn(Transport::WebSocketOnly);
    // The new login has to finish in 1.5 s with those guesses outstanding, so hashing must not
    // hold up the relay's other answers.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1500ms);
    // The five limits raised above stand at 1000, which 200 guesses don't reach, so it takes
    // another bound to tell the stranger to back off.
    EXPECT_TRUE(Until([&] { return stranger->toldToBackOff.load(); }));
}

}  // namespace
