/*
 * Runs two real relay processes on one shared database and one Redis, and checks that players
 * spread over both get on as if there were a single relay. The fixture's constructor starts both
 * and learns their ports from their logs; tests then sign players in on either one through `On`.
 * What one relay knows may reach the other late, so room lists are polled against a deadline. One
 * test kills a relay, and the last lets two copies of the game meet.
 */
#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include "relay_players.h"
#include "servers.h"
#include "support/headless_game.h"

using namespace support;
using testing::Contains;
using testing::Field;
using testing::HasSubstr;
using testing::Not;

namespace {

// A file that can't be opened gives an empty string, so a log may be polled before its relay has
// created it.
std::string TextOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Two relay programs that share one PostgreSQL and one Redis of the test's own, both of which
/// ask for a password that must never reach the relays' logs.
class TwoRelays : public RelayPlayers {
protected:
    struct Relay {
        std::filesystem::path folder;
        std::unique_ptr<Child> process;
        // Stays 0 until `Start` has read the real port from the log.
        int port = 0;

        std::filesystem::path Certificate() const { return folder / "relay-cert.pem"; }
        std::filesystem::path Log() const { return folder / "relay.log"; }
    };

    TwoRelays() {
        databaseUrl = SharedPostgres().NewDatabase();
        // The password goes in just before the '@' that ends the user name. The URL must contain
        // an '@', because inserting at npos throws.
        databaseUrl.insert(databaseUrl.find('@'), ":pg-secret");
        // `Start` needs the database URL and the Redis member, both of which are ready by now:
        // members are built before the constructor's body runs.
        for (const char* name : {"a", "b"}) Start(relays.emplace_back(Relay{folder.Path() / name}));
    }

    ~TwoRelays() override {
        // The folders are the fixture's own, so a failed test prints the relays' logs while they
        // still exist.
        if (!HasFailure()) return;
        for (const Relay& relay : relays)
            std::cerr << relay.folder.filename() << ":\n" << TextOf(relay.Log());
    }

    void Start(Relay& relay) {
        // The relay program is expected one folder above the one that holds this test binary,
        // wherever the tests are started from.
        const auto program =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
            "tarmavion-relay";
        std::filesystem::create_directories(relay.folder);
        // Port 0 lets the system choose a free port, so the two relays never compete for one.
        relay.process = std::make_unique<Child>(
            std::vector<std::string>{program.string(), "--port", "0", "--data-dir",
                                     relay.folder.string(), "--database", databaseUrl, "--cluster",
                                     redis.Url()},
            relay.Log());
        const std::regex ready("ready on 127.0.0.1 port ([0-9]+)");
        std::smatch found;
        // A fatal failure raised while the fixture is constructed keeps gtest from running the
        // test body, so no test goes on with a relay that did not start.
        ASSERT_TRUE(Until([&] {
            const std::string log = TextOf(relay.Log());
            // Without the ready line the wait goes on only while the process lives. A relay that
            // dies early thus ends the wait with port 0, which the check below reports along with
            // its log. `found` points into `log`, so the port must be read before this lambda
            // returns.
            if (!std::regex_search(log, found, ready)) return !relay.process->Running();
            relay.port = std::stoi(found[1]);
            return true;
        }));
        ASSERT_NE(relay.port, 0) << TextOf(relay.Log());
    }

    Player& On(Relay& relay, Transport transport = Transport::WebSocketOnly) {
        return SignIn(NewPlayer(relay.port, relay.Certificate(), transport));
    }
    std::vector<RoomSummary> RoomsSeenBy(Player& player) {
        const auto list = Await<RelayRoomsOnlineResponse>(
            player, [&](auto... then) { player.client->RoomsOnline(then...); });
        std::vector<RoomSummary> rooms;
        for (const auto& room : list.value().Rooms) rooms.push_back(room.ToSummary());
        return rooms;
    }
    /// Whether the player's room list comes to show the room with so many players within 10 s,
    /// or no longer shows it, for a count of -1.
    bool ComesToList(Player& player, const std::string& code, int count) {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < end) {
            const std::vector<RoomSummary> rooms = RoomsSeenBy(player);
            const auto room = std::ranges::find(rooms, code, &RoomSummary::Code);
            // For a count of 2, a list that still shows the room with 1 player is not enough, and
            // the loop asks again.
            if (count < 0 ? room == rooms.end() : room != rooms.end() && room->PlayerCount == count)
                return true;
            // The captured `end` is this pause's own, 200 ms from now, and hides the 10 s deadline
            // of the same name.
            Until([end = std::chrono::steady_clock::now() + 200ms] {
                return std::chrono::steady_clock::now() >= end;
            });
        }
        return false;
    }
    void ExpectNoSecretLogged() {
        for (const Relay& relay : relays) {
            const std::string log = TextOf(relay.Log());
            // Both passwords contain this word. The masked form expected next proves that a URL
            // was logged at all, so an empty log can't pass.
            EXPECT_THAT(log, Not(HasSubstr("secret")));
            EXPECT_THAT(log, HasSubstr("***@127.0.0.1"));
            EXPECT_THAT(log, Not(HasSubstr("Sanitizer")));
        }
    }

    std::string databaseUrl;
    RedisServer redis{"redis-secret"};
    // A deque keeps references to earlier relays valid while more are added. Declared last, it is
    // destroyed first, before the Redis server that the relays use.
    std::deque<Relay> relays;
};

TEST_F(TwoRelays, PlayersOnEitherShareRoomsCodesLimitsAndSessions) {
    Relay &a = relays[0], &b = relays[1];
    Player &ann = On(a), &bo = On(b, Transport::HttpPost);
    for (auto [player, profile] : {std::pair{&ann, "e30"}, {&bo, "e31"}}) {
        Await<RelaySetPlayerProfileResponse>(*player, [&](auto... then) {
            player->client->SetPlayerProfile(player->identity.credentials, 1, profile, then...);
        }).value();
    }
    const RoomJoinOptions quickPlay{
        .RoomCode = "Lobby", .JoinMode = RoomJoinMode::Auto, .CreateIfMissing = true};
    // Ann's quick play creates the lobby on one relay, and bo's same request on the other must
    // find it rather than open a second.
    ASSERT_EQ(Enter(ann, quickPlay), "ok");
    ASSERT_EQ(Enter(bo, quickPlay), "ok");
    EXPECT_EQ(bo.seat.room, "Lobby");
    ExpectBothStillPlay(ann, bo);
    EXPECT_EQ(ann.profiles[bo.Id()], "e31");
    EXPECT_EQ(bo.profiles[ann.Id()], "e30");

    Player &cy = On(b), &dy = On(a, Transport::HttpPost);
    ASSERT_EQ(Enter(cy, {.RoomCode = "Den",
                         .Password = "sır",
                         .IsCreateRequest = true,
                         .Visibility = "public",
                         .MaxPlayers = 2}),
              "ok");
    EXPECT_TRUE(ComesToList(dy, "Den", 1));
    // The code is taken on the other relay, so creating it here must fail as well.
    EXPECT_EQ(Enter(dy, {.RoomCode = "Den", .IsCreateRequest = true}), "RoomExists");
    // The guess differs only in its dotted i, so passwords must be compared exactly, without
    // folding letters.
    EXPECT_EQ(Enter(dy, {"Den", "sir"}), "WrongPassword");
    ASSERT_EQ(Enter(dy, {"Den", "sır"}), "ok");
    // Cy and dy fill both seats from different relays, so even the right password no longer helps.
    EXPECT_EQ(Enter(ann, {"Den", "sır"}), "RoomFull");
    EXPECT_TRUE(ComesToList(ann, "Den", 2));
    ExpectBothStillPlay(cy, dy);

    // Signed in on one, then on the other with the session that the first gave.
    const RelayCredentials before = ann.identity.credentials;
    Player& again = NewPlayer(b.port, b.Certificate(), Transport::WebSocketOnly);
    again.identity = ann.identity;
    // An unchanged token shows that the second relay accepted the first one's session instead of
    // giving out a new one.
    EXPECT_EQ(SignIn(again).identity.credentials.UserId, before.UserId);
    EXPECT_EQ(again.identity.credentials.SessionToken, before.SessionToken);
    ExpectNoSecretLogged();
}

TEST_F(TwoRelays, AKilledRelayTakesItsRoomsAlongAndLeavesTheOthersPlaying) {
    Relay &a = relays[0], &b = relays[1];
    // Yard is opened on `a` with a guest from `b`, and Park on `b` with a guest from `a`, so the
    // kill strikes one room at its home and the other at a guest.
    Player &ann = On(a), &bo = On(b), &cy = On(b), &dy = On(a), &ed = On(b, Transport::HttpPost);
    ASSERT_EQ(Enter(ann, {.RoomCode = "Yard", .IsCreateRequest = true}), "ok");
    ASSERT_EQ(Enter(bo, {"Yard"}), "ok");
    ASSERT_EQ(Enter(cy, {.RoomCode = "Park", .IsCreateRequest = true}), "ok");
    ASSERT_EQ(Enter(dy, {"Park"}), "ok");
    ASSERT_EQ(Enter(ed, {"Park"}), "ok");
    ExpectBothStillPlay(ann, bo);
    ExpectBothStillPlay(cy, dy);
    // Seen from `b` first, so that its absence later means it was removed rather than never known.
    EXPECT_TRUE(ComesToList(ed, "Yard", 2));

    // SIGKILL can't be caught, so `a` has no chance to say goodbye and `b` must notice the loss by
    // itself.
    a.process->Stop(SIGKILL);
    EXPECT_TRUE(ComesToList(ed, "Yard", -1));
    EXPECT_TRUE(Until([&] { return bo.error.has_value(); }));
    // Bo's own relay still runs, yet his room lived on the other, so he is told to rejoin.
    EXPECT_EQ(bo.error->Recovery, RelayRecoveryAction::Rejoin);
    EXPECT_TRUE(Until([&] { return ann.error && dy.error; }));
    EXPECT_EQ(ann.error->Code, "WebSocketDisconnected");
    ExpectBothStillPlay(cy, ed);
    // Park had three players, and dy went down with `a`, which leaves cy and ed.
    EXPECT_TRUE(ComesToList(ed, "Park", 2));

    // Who played on the dead relay comes back through the other, as after a restart.
    Player& back = NewPlayer(b.port, b.Certificate(), Transport::WebSocketOnly);
    back.identity = ann.identity;
    // The user outlives the relay because identities are in the shared database, while Yard is
    // gone for good.
    EXPECT_EQ(SignIn(back).Id(), ann.Id());
    EXPECT_EQ(Enter(back, {"Yard"}), "RoomNotFound");
    EXPECT_EQ(Enter(back, {"Park"}), "ok");
    ExpectBothStillPlay(back, cy);
}

/// The same relays, with copies of the real game that play on them with no display.
class TwoRelaysDrawing : public TwoRelays {
protected:
    /// Starts a quick player on `relay`, on a data folder of its own; `Finish` gives its last line.
    FILE* Launch(const Relay& relay, const std::string& name) {
        return LaunchHeadlessGame(relay.port, relay.Certificate(), folder.Path() / name, 600);
    }
    static std::string Finish(FILE* pipe) { return LastLine(pipe); }
};

TEST_F(TwoRelaysDrawing, TwoGamesEachOnItsOwnRelayMeetInOneRoomAndSeeEachOther) {
    Relay &a = relays[0], &b = relays[1];
    FILE* first = Launch(a, "first");
    // Once the first has opened its room, the second's quick play on the other relay finds it.
    Player& watcher = On(b);
    const auto end = std::chrono::steady_clock::now() + 120s;
    // Starting the second game before the first has a listed room could leave each in a room of
    // its own.
    while (!testing::Value(RoomsSeenBy(watcher), Contains(Field(&RoomSummary::PlayerCount, 1)))) {
        ASSERT_LT(std::chrono::steady_clock::now(), end);
        Until([until = std::chrono::steady_clock::now() + 250ms] {
            return std::chrono::steady_clock::now() >= until;
        });
    }
    FILE* second = Launch(b, "second");
    // Both games are running before either one's last line is awaited, so they overlap and can
    // meet.
    const std::string firstLine = Finish(first), secondLine = Finish(second);
    // The closing brace pins the number, so 10 or more remote players would not match.
    for (const std::string& line : {firstLine, secondLine})
        EXPECT_THAT(line, HasSubstr(R"("online":"Online","remote_players":1})"));
    ExpectNoSecretLogged();
}

}  // namespace
