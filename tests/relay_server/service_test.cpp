#include "relay_server/service/service.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>

#include "engine/core/files.h"
#include "engine/net/http.h"
#include "online/sync/motion/motion_packet_codec.h"
#include "online/sync/room/snapshot_packet.h"
#include "support/log_capture.h"
#include "support/mutate.h"
#include "support/temp_folder.h"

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

class RelayService : public testing::Test {
protected:
    void SetUp() override { Boot(); }
    void Boot() {
        service.emplace(settings, folder.Path() / "accounts.db", clock,
                        [](auto, auto work, auto then) {
                            work();
                            then();
                        });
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
    ManualClock clock;
    Settings settings;
    std::optional<Service> service;
};

TEST_F(RelayService, OnlyALiveTokenLeadsBackToAnAccount) {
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

TEST_F(RelayService, AutomaticRoomsOverflowAndAFullRoomTakesItsOwnBack) {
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

TEST_F(RelayService, UploadsArriveInOrderEvenAfterALostReply) {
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

TEST_F(RelayService, WhoLeftAndCameBackHasNoTombstone) {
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

TEST_F(RelayService, DataThatCouldSpoilASnapshotIsRejected) {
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

TEST_F(RelayService, GuessingAPasswordIsThrottledAndNeverLogged) {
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

TEST_F(RelayService, OneAddressCannotKeepTheWorkerHashing) {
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

TEST_F(RelayService, AMalformedPostIsRefusedUnderItsOwnName) {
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

TEST_F(RelayService, MutatedRequestsAreAnsweredOnceAndSpoilNobodysSnapshot) {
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

TEST_F(RelayService, ABadSettingsFileNamesItsKey) {
    const auto file = folder.Path() / "relay.json";
    for (const auto& [text, key] : {std::pair{R"({"maxPlayers": 99})", "maxPlayers"},
                                    {R"({"chta": true})", "chta"},
                                    {R"({"joins": {"burst": 0}})", "joins"}}) {
        WriteFile(file, text, Readers::Everyone);
        EXPECT_THAT([&] { Settings::Load(file); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr(key)));
    }
}

TEST_F(RelayService, HashesWaitBoundedByAddressAndInAllAndTheRestBackOffAtOnce) {
    settings.threads = 2;
    for (Rate* rate : {&settings.passwordHashes, &settings.wrongPasswordsPerAddress,
                       &settings.requests, &settings.joins, &settings.wrongPasswords})
        *rate = {1000, 1000};
    std::deque<std::function<void()>> held;
    service.emplace(settings, folder.Path() / "accounts.db", clock,
                    [&](Service::Work kind, auto work, auto then) {
                        if (kind == Service::Work::Disk) return work(), then();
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

TEST_F(RelayService, RoomsAreServedSideBySideWhileTheRestOfTheRulesGoOn) {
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
    service.emplace(settings, folder.Path() / "accounts.db", realClock,
                    [](auto, auto work, auto then) {
                        work();
                        then();
                    });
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
