/*
 * Tests the parts of the multiplayer session that can be checked without a relay: its single
 * instance, its defaults, the refusal of bad requests, and two static helpers for ping text and
 * ping replies. The fixtures build a session from settings made for the test and record the error
 * text it emits. Refusals are judged by error code, by shown message and by the state changes seen
 * on the way. The static helpers need no session object.
 */
#include <gmock/gmock.h>

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "localization/ui_localization.h"
#include "online/session/session.h"
#include "support/world_test.h"

using namespace engine;
using namespace QRX::Multiplayer;

namespace {

class SessionCore : public support::WorldTest {
protected:
    static std::shared_ptr<QrxMultiplayerConfig> Settings(int roomCapacity = 15) {
        auto settings = std::make_shared<QrxMultiplayerConfig>();
        settings->RoomCapacity = roomCapacity;
        settings->ChatCensorshipCollection = "word_filter/chat.json";
        return settings;
    }

    QrxMultiplayerSession& MakeSession(std::shared_ptr<QrxMultiplayerConfig> settings) {
        // The settings are assigned in the callback passed to AddWith, not after it has returned,
        // so the session has them while it is being added.
        return Object::Create("Online").AddWith<QrxMultiplayerSession>(
            [&](QrxMultiplayerSession& session) { session.config = settings; });
    }
};

TEST_F(SessionCore, TheFirstSessionStaysTheOnlyOneAndOutlivesSceneLoads) {
    // EnsureExists takes no settings, so they are registered under the resource path before the
    // first call.
    Resources::Add<QrxMultiplayerConfig>(std::string(QrxMultiplayerConfig::ResourcePath),
                                         [] { return Settings(); });
    QrxMultiplayerSession& first = QrxMultiplayerSession::EnsureExists();
    EXPECT_EQ(&QrxMultiplayerSession::EnsureExists(), &first);
    Object& intruder = Object::Create("Second");
    // The checked reference turns false once the object is destroyed; the plain reference could
    // not be tested after that.
    const Ref<Object> second = intruder;
    intruder.Add<QrxMultiplayerSession>();
    Frames();
    EXPECT_EQ(QrxMultiplayerSession::Instance(), &first);
    EXPECT_FALSE(second);
    EXPECT_EQ(first.Owner().OwningScene(), &Scenes::Kept());
    EXPECT_EQ(first.State(), MultiplayerSessionState::Offline);
    EXPECT_TRUE(first.CurrentRoom().empty());
}

TEST_F(SessionCore, WithoutAWordCollectionChatStaysUnavailable) {
    auto settings = Settings();
    settings->ChatCensorshipCollection.clear();
    const QrxMultiplayerSession& session = MakeSession(settings);
    support::ExpectError("Multiplayer censorship collection is missing.");
    EXPECT_FALSE(session.IsChatAvailable());
}

TEST_F(SessionCore, AnEmptyRoomReadsTheConfiguredCapacity) {
    const QrxMultiplayerSession& session = MakeSession(Settings(15));
    EXPECT_EQ(session.RoomCapacity(), 15);
    EXPECT_EQ(session.CurrentRoomCapacity(), 15);
    EXPECT_EQ(session.CustomRoomCapacity(), 15);
    EXPECT_EQ(ToString(MultiplayerSessionState::LoadingScene), "LoadingScene");
}

}  // namespace

namespace {

class SessionRefusals : public SessionCore {
protected:
    // The filter name is cleared before the session is made. The handler writes into the fixture,
    // so shown holds the latest error of the session under test.
    QrxMultiplayerSession& Online(bool enabled, bool withWordFilter = true) {
        auto settings = Settings();
        settings->OnlineEnabled = enabled;
        if (!withWordFilter) settings->ChatCensorshipCollection.clear();
        QrxMultiplayerSession& session = MakeSession(settings);
        session.ErrorReceived.Connect([this](const std::string& text) { shown = text; });
        return session;
    }

    std::string shown;
};

TEST_F(SessionRefusals, BadRequestsEndInAnErrorWithoutReachingTheRelay) {
    using Action = std::function<void(QrxMultiplayerSession&)>;
    // A null message means that just the code is checked. The password row uses a valid room name,
    // so the request gets past the name check and fails on the line break.
    const std::tuple<const char*, Action, const char*> cases[] = {
        {"Disabled", [](auto& s) { s.QuickPlay(); }, "Online play is disabled in this build."},
        {"Disabled", [](auto& s) { s.ListRooms(); }, "Online play is disabled in this build."},
        {"BadRoomID", [](auto& s) { s.CreateRoom("ab", "", false); }, nullptr},
        {"BadRoomID", [](auto& s) { s.JoinExact("!!!", ""); }, nullptr},
        {"BadPassword", [](auto& s) { s.JoinExact("myroom", "a\nb"); }, nullptr},
    };
    for (const auto& [code, act, message] : cases) {
        // The cast compares the text; two char pointers would compare addresses. Online play is on
        // except in the rows that test its absence.
        QrxMultiplayerSession& session = Online(std::string_view(code) != "Disabled");
        std::vector<MultiplayerSessionState> states;
        session.StateChanged.Connect([&](MultiplayerSessionState s) { states.push_back(s); });
        act(session);
        EXPECT_EQ(session.LastErrorCode(), code);
        // Exactly one change, straight to Error, shows that no connecting or loading state came
        // first.
        EXPECT_THAT(states, testing::ElementsAre(MultiplayerSessionState::Error)) << code;
        if (message) {
            EXPECT_EQ(shown, message);
        }
        EXPECT_FALSE(session.IsRefreshingRooms());
        // A second session does not survive beside a living one, so this one must be gone before
        // the next row makes its own. It also must not outlive the states list its handler refers
        // to.
        session.Owner().Destroy();
        Frames();
    }
}

TEST_F(SessionRefusals, WithoutAWordFilterNoRoomIsCreated) {
    QrxMultiplayerSession& session = Online(true, false);
    support::ExpectError("Multiplayer censorship collection is missing.");
    // The name is acceptable here, as the password row above shows, so the refusal comes from the
    // missing word filter.
    session.CreateRoom("myroom", "", false);
    EXPECT_EQ(session.LastErrorCode(), "CensorshipUnavailable");
    EXPECT_EQ(shown, "Room name validation is unavailable.");
}

TEST_F(SessionRefusals, CancellingOutsideARoomGoesOfflineAndAMapSwitchNeedsARoom) {
    QrxMultiplayerSession& session = Online(true);
    // A refused request first puts the session into Error, which gives the cancel a state to
    // leave.
    session.CreateRoom("ab", "", false);
    session.CancelCurrentOperation();
    EXPECT_EQ(session.State(), MultiplayerSessionState::Offline);
    session.RequestMapSwitch("night");
    EXPECT_EQ(shown, "Only the custom-room creator can switch maps.");
    EXPECT_FALSE(session.SendChatMessage("hi"));
    EXPECT_TRUE(session.PlayerPingText(1).empty());
}

}  // namespace

namespace {

TEST_F(SessionCore, ARoundTripShowsHalvesAtTheEvenMillisecondAndUnknownAsADash) {
    // The unit comes from the localization table, so the expected text follows the language in
    // use.
    const std::string ms = " " + QRX::Localization::QrxUiLocalization::Text("units.milliseconds");
    // Exact halves go to the even neighbour: 123.5 becomes 124, but 122.5 becomes 122 and 0.5
    // becomes 0. Zero is a real measurement and keeps its unit; an absent value alone gives the
    // dash.
    const std::pair<std::optional<float>, std::string> cases[] = {
        {123.5f, "124" + ms}, {122.5f, "122" + ms}, {122.49f, "122" + ms},
        {0.5f, "0" + ms},     {0.0f, "0" + ms},     {std::nullopt, "\u2014"},
    };
    for (const auto& [ping, shown] : cases) {
        EXPECT_EQ(QrxMultiplayerSession::RoundTripText(ping), shown) << ping.value_or(-1.0f);
    }
}

}  // namespace

namespace {

TEST(SessionQuality, OnlyAPingReplyThatSaysOkAsTrueAndEchoesTheNonceCounts) {
    // The flag must be the JSON value true; "yes" and 1 do not count. The nonce must be a string
    // equal to the one sent. An array or text that is not JSON has to return false and not throw.
    const std::pair<const char*, bool> replies[] = {
        {R"({"ok":true,"nonce":"ab12"})", true},
        {R"({"ok":"yes","nonce":"ab12"})", false},
        {R"({"ok":1,"nonce":"ab12"})", false},
        {R"({"ok":null,"nonce":"ab12"})", false},
        {R"({"ok":false,"nonce":"ab12"})", false},
        {R"({"nonce":"ab12"})", false},
        {R"({"ok":true,"nonce":12})", false},
        {R"({"ok":true,"nonce":"other"})", false},
        {R"([true,"ab12"])", false},
        {"not json", false},
    };
    for (const auto& [body, counts] : replies) {
        EXPECT_EQ(QrxMultiplayerSession::IsPingEcho(body, "ab12"), counts) << body;
    }
}

}  // namespace
