#include "relay_server/service/service.h"
#include "relay_server/store/url_text.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <numeric>
#include <thread>

#include "engine/core/database.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/net/http.h"
#include "servers.h"
#include "support/log_capture.h"
#include "support/mutate.h"
#include "support/temp_folder.h"
#include "wire/motion/motion_packet_codec.h"
#include "wire/room/snapshot_packet.h"

using namespace engine;
using namespace QRX::Multiplayer;
using namespace QRX::Relay;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

std::string Motion(int sequence) {
    VehicleMotionSample sample;
    sample.Sequence = sequence;
    return MotionPacketCodec::Encode({&sample, 1}, true, false);
}

std::vector<int> SequencesIn(const RelaySnapshotPacket& packet) {
    std::vector<int> sequences;
    std::vector<VehicleMotionSample> samples;
    bool present = false;
    for (const SnapshotPlayerState& row : packet.Players) {
        if (MotionPacketCodec::TryDecode(row.Motion, samples, present))
            sequences.push_back(samples.at(0).Sequence);
    }
    return sequences;
}

struct Player {
    FormFields identity;
    int id = 0;
    Json seat;
    int sequence = 0;
};

enum class Engine { Sqlite, Postgres };

/// Every case runs against both stores: the relay's own file, and a server that relays share.
class RelayService : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override { Boot(); }
    void Boot() { service = std::make_unique<Service>(settings, OpenStore(), clock, Inline()); }
    static Service::Offload Inline() {
        return [](auto, auto work, auto then) {
            work();
            then();
        };
    }
    /// The same database each time, as a restarted relay finds it.
    std::unique_ptr<Store> OpenStore() {
        if (GetParam() == Engine::Sqlite)
            return Store::Open((folder.Path() / "accounts.db").string());
        if (database.empty()) database = support::SharedPostgres().NewDatabase();
        return Store::Open(database);
    }

    static std::string Form(const std::string& request, const Player& player,
                            const FormFields& extra) {
        FormFields fields{{"Request", request},
                          {"Game", "tarmavion"},
                          {"ProtocolVersion", "4"},
                          {"MatchVersion", "5"}};
        for (const FormFields* more : {&player.identity, &extra})
            fields.insert(fields.end(), more->begin(), more->end());
        return EncodeForm(fields);
    }
    static std::string PathOf(const std::string& request) {
        return request == "Auth" || request == "SetPlayerProfile" ? "/usercontroller.php"
                                                                  : "/roomcontroller.php";
    }
    /// The body of the reply.
    std::string Post(const std::string& request, const Player& player,
                     const FormFields& extra = {}) {
        std::string reply;
        service->HandlePost(PathOf(request), Form(request, player, extra), "home",
                            [&](std::string text) { reply = text; });
        return reply.substr(reply.find('?') + 1);
    }
    Json Ask(const std::string& request, const Player& player, const FormFields& extra = {}) {
        return Json::parse(Post(request, player, extra));
    }

    Player SignUp() {
        const Json auth = Ask("Auth", {}, {{"Login", "same"}});
        return {{{"UserID", auth["userId"].dump()}, {"SessionToken", auth["sessionToken"]}},
                auth["userId"]};
    }
    Json Enter(const std::string& request, Player& player, const std::string& code,
               FormFields extra = {}) {
        extra.insert(extra.end(), {{"RoomID", code}, {"PlayerProfileVersion", "1"}});
        const Json reply = Ask(request, player, extra);
        if (reply["ok"]) player.seat = reply;
        return reply;
    }
    static FormFields UploadFields(Player& player, const std::string& data) {
        return {{"RoomID", player.seat["room"]},
                {"ClientSession", player.seat["syncSession"]},
                {"ClientSeq", std::to_string(++player.sequence)},
                {"KnownRoomRev", player.seat["rev"].dump()},
                {"KnownRoomGeneration", player.seat["generation"]},
                {"ONLINEDATA", data}};
    }
    /// With `lost`, the player never learns of the reply.
    RelaySnapshotPacket Send(Player& player, const std::string& data = "%%", bool lost = false) {
        const std::string body = Post("UpdateUserONLINE", player, UploadFields(player, data));
        RelaySnapshotPacket packet;
        std::string error;
        EXPECT_TRUE(SnapshotPacketParser::TryParseRuntime(body, true, 4096, packet, error)) << body;
        if (!lost) player.seat["rev"] = packet.RoomRevision;
        return packet;
    }
    void Pass(double seconds) {
        clock.Advance(seconds);
        service->Tick();
    }

    support::TempFolder folder;
    std::string database;
    ManualClock clock;
    Settings settings;
    std::unique_ptr<Service> service;
};

INSTANTIATE_TEST_SUITE_P(Stores, RelayService, testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& engine) {
                             return engine.param == Engine::Sqlite ? "Sqlite" : "Postgres";
                         });

TEST_P(RelayService, OnlyALiveTokenLeadsBackToAnAccount) {
    const Player ann = SignUp(), bo = SignUp();
    EXPECT_NE(ann.id, bo.id);
    const Player forged{{ann.identity[0], bo.identity[1]}};
    for (const char* request : {"Auth", "JoinRoom"})
        EXPECT_EQ(Ask(request, forged)["recovery"], "reauth");
    for (const auto& file : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_THAT(*ReadFile(file), testing::Not(HasSubstr(ann.identity[1].second)));
    }

    Pass(settings.sessionTtl - 1);
    EXPECT_EQ(Ask("Auth", ann)["userId"], ann.id);
    Pass(2);
    EXPECT_EQ(Ask("Auth", ann)["userId"], ann.id);
    Boot();
    EXPECT_EQ(Ask("Auth", bo)["error"], "BadSession");
    EXPECT_GT(SignUp().id, bo.id);
}

TEST_P(RelayService, AutomaticRoomsOverflowAndAFullRoomTakesItsOwnBack) {
    std::vector<Player> players;
    for (int i = 0; i < 16; ++i) {
        Enter("JoinRoom", players.emplace_back(SignUp()), "Lobby",
              {{"JoinMode", "auto"}, {"CreateIfMissing", "1"}});
    }
    EXPECT_EQ(players[14].seat["room"], "Lobby");
    EXPECT_EQ(players[15].seat["room"], "Lobby-2");

    Player before = players[3];
    EXPECT_TRUE(Enter("JoinRoom", players[3], "Lobby")["ok"]);
    EXPECT_EQ(Ask("UpdateUserONLINE", before, UploadFields(before, "%%"))["recovery"], "rejoin");
    const Json refusal = Enter("JoinRoom", players[15], "Lobby");
    EXPECT_EQ(refusal["error"], "RoomFull");
    EXPECT_FALSE(refusal.contains("recovery"));
    EXPECT_TRUE(Enter("JoinRoom", players[15], "Lobby-2")["ok"]);
}

TEST_P(RelayService, UploadsArriveInOrderEvenAfterALostReply) {
    Player ann = SignUp(), bo = SignUp();
    Enter("CreateRoom", ann, "Park");
    Enter("JoinRoom", bo, "Park");
    for (int i : {1, 2}) Send(ann, "%" + Motion(i) + "%");
    Send(bo, "%%", true);
    Send(ann, "%" + Motion(3) + "%");
    const RelaySnapshotPacket caughtUp = Send(bo);
    EXPECT_THAT(SequencesIn(caughtUp), ElementsAre(1, 2, 3));
    EXPECT_FALSE(caughtUp.IsFull);
    EXPECT_TRUE(Send(bo).Players.empty());

    for (int i = 4; i < 44; ++i, Pass(0.2)) Send(ann, "%" + Motion(i) + "%");
    const RelaySnapshotPacket tooLate = Send(bo);
    EXPECT_TRUE(tooLate.IsFull);
    EXPECT_EQ(tooLate.Profiles.size(), 2u);
}

TEST_P(RelayService, WhoLeftAndCameBackHasNoTombstone) {
    Player ann = SignUp(), bo = SignUp();
    Enter("CreateRoom", ann, "Park");
    Enter("JoinRoom", bo, "Park");
    Ask("LeaveRoom", ann);
    EXPECT_EQ(Send(bo, "%%", true).Removed.size(), 1u);
    Enter("JoinRoom", ann, "Park");
    EXPECT_TRUE(Send(bo, "%%map|night").Removed.empty());
    EXPECT_EQ(Send(bo).RoomState, "");
    EXPECT_EQ(Send(ann, "%%map|day").RoomState, "map|day");
}

TEST_P(RelayService, DataThatCouldSpoilASnapshotIsRejected) {
    Player ann = SignUp();
    Enter("CreateRoom", ann, "Park");
    for (const std::string& data :
         std::vector<std::string>{"", "%%%", "J2:e30=#9%%", "J2:/w==%%", "%M5:BQAA^%", "%%map|a^b",
                                  "%%x|#", "J2:" + std::string(9000, 'A') + "%%"}) {
        EXPECT_FALSE(Send(ann, data).UpdateAccepted) << data.substr(0, 20);
    }
    EXPECT_TRUE(Send(ann, "J2:e30=%M5:BQAA%").UpdateAccepted);
    EXPECT_EQ(Ask("SetPlayerProfile", ann,
                  {{"PlayerProfileVersion", "1"}, {"ProfileData", "e30#"}})["error"],
              "InvalidProfile");
}

TEST_P(RelayService, GuessingAPasswordIsThrottledAndNeverLogged) {
    Player owner = SignUp(), guest = SignUp();
    Enter("CreateRoom", owner, "Den", {{"Password", "open sesame"}});
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Enter("JoinRoom", guest, "Den", {{"Password", "guess"}})["error"],
                  "WrongPassword");
    const Json refusal = Enter("JoinRoom", guest, "Den", {{"Password", "open sesame"}});
    EXPECT_EQ(refusal["recovery"], "backoff");
    clock.Advance(refusal["retryAfterMs"].get<int>() / 1000.0);
    EXPECT_TRUE(Enter("JoinRoom", guest, "Den", {{"Password", "open sesame"}})["ok"]);
    EXPECT_EQ(support::LoggedText(), "");
}

TEST_P(RelayService, OneAddressCannotKeepTheWorkerHashing) {
    settings.passwordHashes = {1, 2};
    Boot();
    Player ann = SignUp(), bo = SignUp(), cy = SignUp();
    const FormFields password{{"Password", "open sesame"}};
    EXPECT_TRUE(Enter("CreateRoom", ann, "Den", password)["ok"]);
    EXPECT_TRUE(Enter("JoinRoom", bo, "Den", password)["ok"]);
    EXPECT_EQ(Enter("JoinRoom", cy, "Den", password)["recovery"], "backoff");
    EXPECT_EQ(Enter("CreateRoom", cy, "Lair", password)["recovery"], "backoff");
    Pass(1);
    EXPECT_TRUE(Enter("JoinRoom", cy, "Den", password)["ok"]);
}

TEST_P(RelayService, AMalformedPostIsRefusedUnderItsOwnName) {
    Player ann = SignUp();
    Enter("CreateRoom", ann, "Park");
    const std::string form = Form("SendUserMsg", ann, {{"RoomID", "Park"}, {"Message", "hi"}});
    for (const char* spoiled : {"%FF", "%4", "&%zz=1"}) {
        std::string reply;
        service->HandlePost(PathOf("SendUserMsg"), form + spoiled, "home",
                            [&](std::string text) { reply = text; });
        EXPECT_THAT(reply, testing::StartsWith(R"(SendUserMsg?{"error":"BadRequest")")) << spoiled;
    }
    EXPECT_EQ(Ask("GetChat", ann, {{"RoomID", "Park"}})["counter"], 0);
}

TEST_P(RelayService, MutatedRequestsAreAnsweredOnceAndSpoilNobodysSnapshot) {
    struct SilentPeer final : Peer {
        void Send(std::string_view) override {}
    };
    settings.requests = settings.uploads = settings.anonymousRequests = settings.joins =
        settings.chatLines = {1e6f, 1e6f};
    Boot();
    Player witness = SignUp(), poster = SignUp();
    Enter("CreateRoom", witness, "Park");
    const auto peer = std::make_shared<SilentPeer>();
    const std::string frames[] = {
        R"({"id":1,"fields":{"Request":"Config","Game":"tarmavion","ProtocolVersion":"4","MatchVersion":"5"}})",
        R"({"id":2,"fields":{"Request":"Auth","Display":"Mal"}})",
        R"({"id":3,"fields":{"Request":"JoinRoom","RoomID":"Park","PlayerProfileVersion":"1"}})",
        R"({"id":4,"fields":{"Request":"SetPlayerProfile","PlayerProfileVersion":"1","ProfileData":"e30"}})",
        "U?2000000000|17|g|0^J2:e30=%" + Motion(1) + "%map|day",
    };

    Random random(9);
    for (int i = 0; i < 100'000; ++i) {
        if (i % 100 == 0) {
            if (i == 0)
                for (int greeting : {0, 1}) service->HandleFrame(peer, frames[greeting]);
            service->HandleFrame(peer, frames[2]);
            Enter("JoinRoom", poster, "Park");
            Pass(0.2);
            Send(witness);
            ASSERT_FALSE(HasFailure());
        }
        if (i % 2) {
            service->HandleFrame(peer,
                                 support::Mutate(random.Pick(frames), random, "^#%|&\"{}:,0"));
            continue;
        }
        const std::string request = random.Pick(std::array{
            "UpdateUserONLINE", "UpdateUserONLINE", "SendUserMsg", "CreateRoom", "GetRoomStatus"});
        FormFields fields = UploadFields(poster, "J2:e30=%" + Motion(i + 1) + "%");
        fields.emplace_back("Message", "привет");
        int answers = 0;
        service->HandlePost(PathOf(request),
                            support::Mutate(Form(request, poster, fields), random, "%&=^#|09F"),
                            "away", [&](std::string) { ++answers; });
        ASSERT_EQ(answers, 1);
    }
}

// The readers of one push share its text: each must still find all the others' rows and only
// theirs, whichever place its own had among them.
TEST(RelayRoom, EachReaderOfAPushGetsTheOthersRowsAndItsOwnClosingFields) {
    Room room({"Den", 5, 15});
    for (int id = 1; id <= 4; ++id) {
        Member member;
        member.userId = id;
        member.syncSession = fmt::format("s{}", id);
        member.readsProfiles = id != 4;
        member.onSocket = true;
        room.Seat(std::move(member));
    }
    std::vector<Member*> readers;
    for (Member& member : room.members) readers.push_back(&member);
    std::map<int, RelaySnapshotPacket> heard;
    const auto push = [&] {
        heard.clear();
        room.SendRuntimeSnapshots(readers, [&](Member& reader, auto pieces) {
            std::string text;
            for (std::string_view piece : pieces) text += piece;
            ASSERT_TRUE(text.starts_with("GetRoomDataONLINE?"));
            // The parser would pass over an empty row, but the text has none.
            for (const char* gap : {"^#", "##", "#^"})
                EXPECT_THAT(text, testing::Not(HasSubstr(gap)));
            std::string error;
            EXPECT_TRUE(SnapshotPacketParser::TryParseRuntime(text.substr(text.find('?') + 1),
                                                              reader.readsProfiles, 4096,
                                                              heard[reader.userId], error))
                << text;
        });
    };
    push();
    int sequence = 0;
    // The third uploads nothing, and the second wants all again.
    for (int id : {1, 2, 4, 1, 4}) {
        const std::string data = "%" + Motion(++sequence) + "%";
        const Upload upload{sequence, room.Revision(), room.generation, id == 2, data};
        room.Receive(*room.Find(id), upload, OnlineData::Check(data), 0);
    }
    room.SetProfile(*room.Find(3), {7, "cHJvZmlsZQ"});
    push();
    EXPECT_THAT(SequencesIn(heard[1]), ElementsAre(2, 3, 5));
    EXPECT_THAT(SequencesIn(heard[2]), ElementsAre(1, 4, 3, 5));
    EXPECT_THAT(SequencesIn(heard[3]), ElementsAre(1, 4, 2, 3, 5));
    EXPECT_THAT(SequencesIn(heard[4]), ElementsAre(1, 4, 2));
    for (const auto& [id, packet] : heard) {
        EXPECT_EQ(packet.SyncSession, fmt::format("s{}", id));
        EXPECT_EQ(packet.IsFull, id == 2);
        EXPECT_EQ(packet.RoomRevision, room.Revision());
        EXPECT_EQ(packet.Profiles.size(), id == 4 ? 0u : id == 2 ? 4u : 1u) << id;
    }
}

// A reader gets the rows it missed that are still kept, in order wherever their storage starts
// again, and all of those kept in a full snapshot once it has missed some that are forgotten.
TEST(RelayRoom, AReaderBehindGetsTheRowsItMissedInOrderUntilTheyAreForgotten) {
    Room room({"Den", 5, 15});
    for (int id : {1, 2}) {
        Member member;
        member.userId = id;
        member.syncSession = fmt::format("s{}", id);
        member.onSocket = true;
        room.Seat(std::move(member));
    }
    int sequence = 0;
    const auto upload = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const std::string data = "%" + Motion(++sequence) + "%";
            const Upload upload{sequence, room.Revision(), room.generation, false, data};
            room.Receive(*room.Find(1), upload, OnlineData::Check(data), 0);
        }
    };
    const auto read = [&](bool full, int from, int to) {
        const std::string text = room.RuntimeSnapshot(*room.Find(2));
        RelaySnapshotPacket packet;
        std::string error;
        ASSERT_TRUE(SnapshotPacketParser::TryParseRuntime(text.substr(text.find('?') + 1), false,
                                                          4096, packet, error))
            << error;
        EXPECT_EQ(packet.IsFull, full);
        std::vector<int> expected(static_cast<std::size_t>(to - from + 1));
        std::iota(expected.begin(), expected.end(), from);
        EXPECT_EQ(SequencesIn(packet), expected);
    };
    upload(50);
    read(true, 19, 50);
    upload(31);
    read(false, 51, 81);
    upload(1);
    read(false, 82, 82);
    upload(33);
    read(true, 84, 115);
}

TEST(RelayRequest, AnUploadsNumbersReadAsEveryOtherNumber) {
    for (const std::string text : {"0", "007", "123456789", "1234567890", "2147483648", "-5", "+5",
                                   " 5", "5 ", "", "1e3", "99999999999"}) {
        const std::optional<Upload> upload =
            Upload::FromFrame("U?" + text + "|" + text + "|g|0^%%");
        ASSERT_TRUE(upload) << text;
        EXPECT_EQ(upload->sequence, ParseInt(text).value_or(0)) << text;
        EXPECT_EQ(upload->knownRevision, ParseInt(text).value_or(0)) << text;
    }
}

// Control frames as our clients write them are read without the JSON parser; whatever they read
// must be what the parser reads, which a leading space hands them to.
TEST(RelayRequest, AControlFrameReadsAsTheJsonParserReadsIt) {
    const auto read = [](const std::string& text) {
        int id = -1;
        const std::optional<Fields> fields = Fields::FromControlFrame(text, id);
        return fields ? fmt::format("{} {}", id, fields->ToJson()) : "refused";
    };
    const std::string frames[] = {
        R"({"id":7,"fields":{"Request":"Ping","Nonce":"a b"}})",
        R"({"id":0,"fields":{}})",
        R"({"id":123456789,"fields":{"Request":"SendUserMsg","Message":"¡olé!"}})",
        R"({"id":2,"fields":{"A":"1","A":"2"}})",
        R"({"id":2,"fields":{"A":"\u00e9\"","B":"x"}})",
        R"({"id":07,"fields":{}})",
        R"({"id":-3,"fields":{}})",
        R"({"id":4294967297,"fields":{}})",
        R"({"id":1,"fields":{"A":1}})",
        R"({"id":1,"fields":{"A":"x"}}x)",
        R"({"id":1,"fields":{"A":"x"})",
        "{\"id\":1,\"fields\":{\"A\":\"\x01\"}}",
        "{\"id\":1,\"fields\":{\"A\":\"\xff\"}}",
    };
    EXPECT_EQ(read(frames[0]), R"(7 {"Nonce":"a b","Request":"Ping"})");
    EXPECT_EQ(read(frames[3]), R"(2 {"A":"2"})");
    Random random(3);
    for (const std::string& frame : frames) {
        EXPECT_EQ(read(frame), read(" " + frame)) << frame;
        for (int i = 0; i < 3000; ++i) {
            const std::string mutated = support::Mutate(frame, random, "\"{}:,\\0123456789Ax");
            ASSERT_EQ(read(mutated), read(" " + mutated)) << mutated;
        }
    }
    std::string many = R"({"id":1,"fields":{)";
    for (int i = 0; i < 33; ++i) many += fmt::format(R"({}"F{}":"v")", i ? "," : "", i % 33);
    EXPECT_EQ(read(many + "}}"), "refused");
}

TEST(RelaySettings, ABadSettingsFileNamesItsKey) {
    const support::TempFolder folder;
    const auto file = folder.Path() / "relay.json";
    for (const auto& [text, key] : {std::pair{R"({"maxPlayers": 99})", "maxPlayers"},
                                    {R"({"chta": true})", "chta"},
                                    {R"({"joins": {"burst": 0}})", "joins"}}) {
        WriteFile(file, text, Readers::Everyone);
        EXPECT_THAT([&] { Settings::Load(file); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr(key)));
    }
}

TEST_P(RelayService, HashesWaitBoundedByAddressAndInAllAndTheRestBackOffAtOnce) {
    settings.threads = 2;
    for (Rate* rate : {&settings.passwordHashes, &settings.wrongPasswordsPerAddress,
                       &settings.requests, &settings.joins, &settings.wrongPasswords})
        *rate = {1000, 1000};
    std::deque<std::function<void()>> held;
    service = std::make_unique<Service>(settings, OpenStore(), clock,
                                        [&](Service::Work kind, auto work, auto then) {
                                            if (kind == Service::Work::Store) return work(), then();
                                            held.push_back([=] { work(), then(); });
                                        });
    const auto release = [&] {
        for (; !held.empty(); held.pop_front()) held.front()();
    };
    Player ann = SignUp();
    std::string created;
    service->HandlePost("/roomcontroller.php",
                        Form("CreateRoom", ann, {{"RoomID", "Den"}, {"Password", "sır"}}), "home",
                        [&](std::string reply) { created = reply; });
    release();
    ASSERT_THAT(created, HasSubstr(R"("ok":true)"));
    const Player bo = SignUp();

    std::vector<std::string> replies;
    const auto guess = [&](const char* from) {
        const std::size_t slot = replies.size();
        replies.emplace_back();
        service->HandlePost("/roomcontroller.php",
                            Form("JoinRoom", bo, {{"RoomID", "Den"}, {"Password", "guess"}}), from,
                            [&, slot](std::string reply) { replies[slot] = reply; });
    };
    // Four an address, and eight in all for two workers.
    for (const char* from :
         {"home", "home", "home", "home", "home", "away", "away", "away", "away", "far"})
        guess(from);
    EXPECT_EQ(held.size(), 8u);
    for (std::size_t i : {4u, 9u}) {
        EXPECT_THAT(replies[i], HasSubstr(R"("error":"ServerBusy")"));
        EXPECT_THAT(replies[i], HasSubstr(R"("recovery":"backoff")"));
    }
    // An honest login never waits behind them.
    EXPECT_EQ(Ask("Auth", {})["ok"], true);

    release();
    for (std::size_t i : {0u, 5u}) EXPECT_THAT(replies[i], HasSubstr("WrongPassword"));
    guess("home");
    EXPECT_EQ(held.size(), 1u);
}

TEST_P(RelayService, SignInsThatQueueUpAreWrittenTogetherAndAnsweredOnlyOnceWritten) {
    settings.maxUsers = 3;
    settings.newUsers = {1000, 1000};
    std::deque<std::function<void()>> held;
    service = std::make_unique<Service>(settings, OpenStore(), clock,
                                        [&](Service::Work kind, auto work, auto then) {
                                            if (kind != Service::Work::Store) return work(), then();
                                            held.push_back([=] { work(), then(); });
                                        });
    const auto writeOne = [&] {
        ASSERT_FALSE(held.empty());
        const auto write = held.front();
        held.pop_front();
        write();
    };
    std::string annReply;
    service->HandlePost("/usercontroller.php", Form("Auth", {}, {}), "home",
                        [&](std::string reply) { annReply = reply; });
    writeOne();
    const Json ann = Json::parse(annReply.substr(annReply.find('?') + 1));
    const Player annAgain{
        {{"UserID", ann["userId"].dump()}, {"SessionToken", ann["sessionToken"]}}};

    std::vector<std::string> replies(5);
    for (std::size_t i = 0; i < replies.size(); ++i) {
        service->HandlePost("/usercontroller.php", Form("Auth", i == 2 ? annAgain : Player{}, {}),
                            "home", [&, i](std::string reply) { replies[i] = reply; });
    }
    // The first goes to the disk alone, and the rest wait for it, unanswered, to go together.
    EXPECT_EQ(held.size(), 1u);
    writeOne();
    EXPECT_THAT(replies, ElementsAre(HasSubstr(R"("ok":true)"), "", "", "", ""));
    EXPECT_EQ(held.size(), 1u);
    writeOne();
    EXPECT_TRUE(held.empty());
    // Three accounts in all: the later newcomers find the relay full, and an old one renews.
    EXPECT_THAT(replies, ElementsAre(HasSubstr(R"("ok":true)"), HasSubstr(R"("ok":true)"),
                                     HasSubstr(ann["sessionToken"].get<std::string>()),
                                     HasSubstr("ServerFull"), HasSubstr("ServerFull")));

    // What was answered is there after a restart.
    Boot();
    for (const std::string& reply : {annReply, replies[0], replies[1]}) {
        const Json account = Json::parse(reply.substr(reply.find('?') + 1));
        const Player again{
            {{"UserID", account["userId"].dump()}, {"SessionToken", account["sessionToken"]}}};
        EXPECT_EQ(Ask("Auth", again)["userId"], account["userId"]);
    }
}

TEST_P(RelayService, RoomsAreServedSideBySideWhileTheRestOfTheRulesGoOn) {
    /// A socket that keeps the motion it hears, and whether it was ever refused.
    struct Listener final : Peer {
        void Send(std::string_view frame) override {
            constexpr std::string_view snapshot = "GetRoomDataONLINE?";
            RelaySnapshotPacket packet;
            std::string error;
            const bool sound = !frame.starts_with(snapshot)
                                   ? !frame.starts_with("UpdateUserONLINE?")
                                   : SnapshotPacketParser::TryParseRuntime(
                                         frame.substr(snapshot.size()), true, 4096, packet, error);
            const std::lock_guard guard(mine);
            refused |= !sound;
            for (int sequence : SequencesIn(packet)) sequences.push_back(sequence);
        }
        std::mutex mine;
        std::vector<int> sequences;
        bool refused = false;
    };
    settings.threads = 2;
    settings.tickMs = 20;
    for (Rate* rate : {&settings.requests, &settings.uploads, &settings.joins,
                       &settings.anonymousRequests, &settings.newUsers})
        *rate = {1e6f, 1e6f};
    const SystemClock realClock;
    service = std::make_unique<Service>(settings, OpenStore(), realClock, Inline());
    const auto seat = [&](const std::string& room) {
        const auto peer = std::make_shared<Listener>();
        for (
            const std::string& frame :
            {std::string(
                 R"({"id":1,"fields":{"Request":"Config","Game":"tarmavion","ProtocolVersion":"4","MatchVersion":"5"}})"),
             std::string(R"({"id":2,"fields":{"Request":"Auth"}})"),
             R"({"id":3,"fields":{"Request":"JoinRoom","CreateIfMissing":"1","PlayerProfileVersion":"1","RoomID":")" +
                 room + R"("}})"})
            service->HandleFrame(peer, frame);
        return peer;
    };
    // The first room is dealt to the first loop, the second to the second.
    const std::vector<std::shared_ptr<Listener>> den{seat("Den"), seat("Den")},
        bay{seat("Bay"), seat("Bay")};
    Player poster = SignUp();

    std::atomic<bool> done = false;
    const auto play = [&](int part, const std::vector<std::shared_ptr<Listener>>& pair) {
        for (int sequence = 1; !done; ++sequence) {
            for (const auto& peer : pair)
                service->HandleFrame(peer,
                                     fmt::format("U?{}|0|x|0^%{}%", sequence, Motion(sequence)));
            service->Push(part, 2);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    std::thread first(play, 0, std::cref(den)), second(play, 1, std::cref(bay));
    int answered = 0;
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
         std::chrono::steady_clock::now() < until;) {
        answered += Enter("JoinRoom", poster, "Den")["ok"] == true;
        answered += Ask("RoomsOnline", poster)["rooms"].size() == 2;
        answered += Ask("LeaveRoom", poster)["ok"] == true;
    }
    done = true;
    first.join();
    second.join();

    EXPECT_GT(answered, 30);
    EXPECT_EQ(answered % 3, 0);
    for (const auto& peer : {den[0], den[1], bay[0], bay[1]}) {
        EXPECT_FALSE(peer->refused);
        EXPECT_GT(peer->sequences.size(), 5u);
        EXPECT_TRUE(std::ranges::is_sorted(peer->sequences));
    }
}

}  // namespace

namespace {

TEST_P(RelayService, RelaysThatShareAStoreKnowEachOthersPlayersAndProfiles) {
    std::unique_ptr<Service>& first = service;
    Player ann = SignUp();
    EXPECT_TRUE(Ask("SetPlayerProfile", ann,
                    {{"PlayerProfileVersion", "1"}, {"ProfileData", "e30"}})["changed"]);
    auto second = std::make_unique<Service>(settings, OpenStore(), clock, Inline());
    std::swap(first, second);

    // A post with a session that this relay has never seen, then a sign-in with it.
    Player bo = SignUp();
    EXPECT_NE(bo.id, ann.id);
    EXPECT_TRUE(Enter("CreateRoom", ann, "Park")["ok"]);
    EXPECT_EQ(Ask("Auth", ann)["userId"], ann.id);
    const Json joined = Enter("JoinRoom", bo, "Park");
    RelaySnapshotPacket seen;
    std::string why;
    ASSERT_TRUE(SnapshotPacketParser::TryParseJoin(joined["snapshot"].get<std::string>(), true,
                                                   joined["rev"], "", "", true, 4096, seen, why))
        << why;
    ASSERT_EQ(seen.Profiles.size(), 2u);
    EXPECT_EQ(seen.Profiles[0].UserId, ann.id);
    EXPECT_EQ(seen.Profiles[0].EncodedPayload, "e30");

    // A later change on this relay outranks the one stored by the first.
    const std::int64_t stored = seen.Profiles[0].ProfileRevision;
    EXPECT_GT(Ask("SetPlayerProfile", ann,
                  {{"PlayerProfileVersion", "1"}, {"ProfileData", "e31"}})["profileRev"]
                  .get<std::int64_t>(),
              stored);
    std::swap(first, second);
    EXPECT_EQ(Ask("Auth", bo)["userId"], bo.id);
}

TEST_P(RelayService, ProfilesAreWrittenASecondApartAndTheLatestOfTheSecondWins) {
    const Player ann = SignUp();
    const std::unique_ptr<Store> store = OpenStore();
    const auto stored = [&] {
        return store->Find(HashToken(std::string(ann.identity[1].second)), 0).value().profile;
    };
    for (const char* profile : {"e30", "e31", "e32"}) {
        Ask("SetPlayerProfile", ann, {{"PlayerProfileVersion", "1"}, {"ProfileData", profile}});
    }
    EXPECT_EQ(stored(), "e30");
    Pass(0.5);
    EXPECT_EQ(stored(), "e30");
    Pass(0.5);
    EXPECT_EQ(stored(), "e32");
}

TEST(RelayStore, AnAccountFileOfAnOlderRelayIsTakenOverAndANewerOneRefused) {
    const support::TempFolder folder;
    const auto file = folder.Path() / "accounts.db";
    {
        Database old(file);
        old.Execute(
            "CREATE TABLE accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, token_hash TEXT NOT "
            "NULL, expires_at INTEGER NOT NULL)");
        old.Prepare("INSERT INTO accounts VALUES (7, ?, 4000000000)").Bind(HashToken("old")).Run();
    }
    std::unique_ptr<Store> store = Store::Open(file.string());
    EXPECT_EQ(store->Renew(HashToken("old"), 4'100'000'000, 1000).value().id, 7);
    EXPECT_EQ(store->AddAccount(HashToken("new"), 4'100'000'000, 1000, 10), 8);
    EXPECT_EQ(store->AddAccount(HashToken("newer"), 4'100'000'000, 1000, 2), std::nullopt);
    store.reset();

    Database(file).Execute("INSERT INTO schema_steps VALUES (99)");
    EXPECT_THAT([&] { Store::Open(file.string()); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("schema step 99")));
}

TEST(RelayStore, PasswordsInAddressesAreHidden) {
    for (const auto& [given, shown] : std::vector<std::pair<std::string, std::string>>{
             {"postgresql://relay:s3cr@t@db.example:5432/relay",
              "postgresql://relay:***@db.example:5432/relay"},
             {"redis://:hunter2@10.0.0.1:6379/0", "redis://:***@10.0.0.1:6379/0"},
             {"postgresql://relay@db/relay?sslmode=require&password=x&a=b",
              "postgresql://relay@db/relay?sslmode=require&password=***&a=b"},
             {"postgresql://db/relay?password=x", "postgresql://db/relay?password=***"},
             {"redis://cache:6379", "redis://cache:6379"},
             {"postgresql://relay@db/relay", "postgresql://relay@db/relay"},
         }) {
        EXPECT_EQ(WithoutPassword(given), shown);
    }
    // The database's client quotes what of the address it could not read, password and all.
    for (const char* address : {"postgresql://relay:pg%zzsecret@127.0.0.1:1/relay",
                                "postgresql://relay@127.0.0.1:1/relay?password=pg%zzsecret"}) {
        EXPECT_THAT([&] { Store::Open(address); },
                    testing::ThrowsMessage<std::runtime_error>(
                        testing::AllOf(HasSubstr("***"), testing::Not(HasSubstr("secret")))))
            << address;
    }
}

}  // namespace
