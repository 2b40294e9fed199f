/*
 * Checks three parts of the online code that take in stored or received data: relay replies, the
 * settings asset and the saved credentials. A reply becomes either a typed record or a RelayError,
 * and Verdict reduces both to one word for comparison. Settings go through Normalized(), which
 * replaces or limits values that cannot work. The credential test uses the fixture's folder and
 * preferences, and its steps build on one another.
 */
#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "engine/core/sheet.h"
#include "engine/core/text.h"
#include "online/relay/multiplayer_config.h"
#include "online/relay/relay_credentials.h"
#include "online/relay/reply_checks.h"
#include "support/world_test.h"

using namespace engine;
using namespace QRX::Multiplayer;

namespace {

template <class Record>
std::string Verdict(const ReplyChecks::Checked<Record>& checked) {
    const RelayError* error = std::get_if<RelayError>(&checked);
    return error ? error->Code : "ok";
}

TEST(RelayReplies, AnErrorUnderAForeignPrefixReachesOnlySomeRequests) {
    const RelayReply reply{
        "Error",
        R"({"ok":false,"error":"BadSession","recovery":"REAUTH","retryAfterMs":-5,"message":null})"};
    // The null message gets a default text, and the negative wait becomes 0.
    const RelayError error = std::get<RelayError>(ReplyChecks::Auth(reply));
    EXPECT_EQ(std::tie(error.Code, error.Message, error.Recovery, error.RetryAfterMs),
              std::tuple("BadSession", "Multiplayer request failed.",
                         RelayRecoveryAction::Reauthenticate, 0));
    EXPECT_EQ(Verdict(ReplyChecks::GetChat(reply)), "UnexpectedResponse");
    // An ok of true beside the code, a leading space or a text cut short keeps a body from
    // counting as an error.
    for (const char* body :
         {R"({"ok":true,"error":"x"})", R"({"error":""})", R"( {"error":"x"})", R"({"error":)"})
        EXPECT_FALSE(TryParseError(body)) << body;
}

TEST(RelayReplies, ARoomReplyMustConfirmEverything) {
    // The rows below alter this reply by replacing text. The nested matchVersion alone has a space
    // before its 5, so ": 5" changes it and leaves the outer one.
    const std::string good =
        R"({"ok":true,"v":1,"protocol":4,"type":"T","matchVersion":5,"meta":{"matchVersion": 5},"room":"r","generation":"g","syncSession":"s","extra":[]})";
    // 4294967297 is 2^32 + 1 and would pass as 1 if cut to 32 bits. A CreateRoom reply also has to
    // say joined, which JoinRoom does not need.
    const std::array<const char*, 4> cases[] = {
        {"JoinRoom", "extra", "more", "ok"},
        {"CreateRoom", "extra", "more", "JoinIncomplete"},
        {"CreateRoom", R"("extra":[])", R"("joined":true)", "ok"},
        {"JoinRoom", R"("s")", R"("")", "JoinIncomplete"},
        {"JoinRoom", R"("v":1)", R"("v":2)", "MatchVersionMismatch"},
        {"JoinRoom", ": 5", ":6", "MatchVersionMismatch"},
        {"JoinRoom", R"("v":1)", R"("v":4294967297)", "InvalidRoomResponse"},
        {"JoinRoom", R"("r")", "7", "InvalidRoomResponse"},
        {"JoinRoom", R"("ok":true)", R"("error":"RoomFull")", "RoomFull"},
    };
    for (const auto& [request, from, to, verdict] : cases) {
        const std::string body =
            ReplaceAll(ReplaceAll(good, from, to), "\"T\"", std::string("\"") + request + '"');
        EXPECT_EQ(Verdict(ReplyChecks::Room({request, body}, request, {})), verdict) << body;
    }
}

TEST(OnlineSettings, AnyAssetGivesAWorkingConfiguration) {
    auto stored =
        Sheet::Parse(
            R"({"roomCapacity": 1, "maxRemotePlayers": 40, "hybridPhysicsDelayMs": 500, "maximumInterpolationDelayMs": 300,
        "remotePhysicsDistance": 0.5, "gameId": " ", "baseEndpoint": " https://x ", "gameplayMaps": [{"id": "a b", "sceneName": "Town", "displayName": ""}]})",
            "")
            .As<QrxMultiplayerConfig>();
    // Set in code because JSON has no way to write NaN.
    stored.HardResyncDistance = NAN;
    const QrxMultiplayerConfig config = stored.Normalized();
    // Capacity rises to 2, remote players fall to capacity less one, and the delay of 500 is held
    // to the interpolation limit of 300.
    EXPECT_EQ(std::tie(config.RoomCapacity, config.MaxRemotePlayers, config.HybridPhysicsDelayMs,
                       config.HardResyncDistance),
              std::tuple(2, 1, 300, 12.0f));
    EXPECT_LT(config.RemoteAuthorityMinDistance, config.RemoteAuthorityMaxDistance);
    EXPECT_LE(config.RemoteAuthorityMaxDistance, 1.0f);
    EXPECT_EQ(std::tie(config.GameId, config.BaseEndpoint), std::tuple("tarmavion", "https://x/"));
    EXPECT_EQ(config.TryGetMap("")->DisplayName, "day");
    EXPECT_TRUE(config.IsGameplayScene("Town") && !config.IsGameplayScene("MapSceneDay") &&
                !config.TryGetMap("night"));

    stored.GameId = "my game";
    stored.gameplayScene = "Old Town";
    EXPECT_EQ(stored.Normalized().GameId, "my game");
    // Compared by address: FallbackMap belongs to the class, so the pointer outlives the temporary
    // configuration.
    EXPECT_EQ(stored.Normalized().TryGetMap("Old Town"), &QrxMultiplayerConfig::FallbackMap);
}

using Credentials = support::WorldTest;

TEST_F(Credentials, TheTokenIsKeptOnlySealedAndOwnerOnly) {
    using namespace QrxRelayCredentialStore;
    using std::filesystem::perms;
    // An unsealed token in the preferences is taken over on the first load and removed from there.
    preferences.SetString("QRX_MP_V4_game_TOKEN", "old-token");
    EXPECT_EQ(LoadToken("game"), "old-token");
    EXPECT_FALSE(preferences.Has("QRX_MP_V4_game_TOKEN"));
    // User id 0 is refused, so the earlier token stays.
    Save("game", 0, "ignored");
    EXPECT_EQ(LoadToken("game"), "old-token");

    Save("game", 7, "new-token");
    EXPECT_EQ(LoadUserId("game", 0), 7);
    EXPECT_EQ(LoadToken("game"), "new-token");
    // The tokens saved here contain the word token, so finding it in a file would mean that one
    // was written in the open.
    for (const auto& file : std::filesystem::directory_iterator(folder.Path() / "secrets")) {
        EXPECT_EQ(file.status().permissions(), perms::owner_read | perms::owner_write);
        EXPECT_THAT(*ReadFile(file), testing::Not(testing::HasSubstr("token")));
    }

    // With another key in place the token sealed before can no longer be opened, and loading gives
    // none instead of failing.
    WriteFile(folder.Path() / "secrets/installation.key", std::string(32, 'k'), Readers::Owner);
    EXPECT_EQ(LoadToken("game"), "");
    Save("game", 7, "third-token");
    Clear("game");
    EXPECT_EQ(LoadToken("game"), "");
    // After Clear the caller's default comes back.
    EXPECT_EQ(LoadUserId("game", 3), 3);
}

}  // namespace
