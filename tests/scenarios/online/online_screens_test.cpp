#include "scenarios/online/online_screens_test.h"

#include "engine/scene/scenes.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "online/screens/hud_view.h"
#include "online/screens/room_row.h"
#include "online/screens/runtime_menu.h"

namespace QRX::Multiplayer {
namespace {

using namespace engine;

TEST_F(OnlineScreensTest, TheBrowserListsALockedRoomThatTakesOnlyItsPassword) {
    ASSERT_TRUE(PeerEnters(
        {.RoomCode = "myroom", .Password = "secret", .IsCreateRequest = true, .MaxPlayers = 2}));
    OpenOnlineMenu();
    EXPECT_TRUE(game.Sees("QUICK PLAY"));
    ASSERT_TRUE(Until([&] { return game.Sees("Room Row 1"); }));
    EXPECT_EQ(game.Read("Room Row 1/Button/Code"), "myroom");
    EXPECT_EQ(game.Read("Room Row 1/Button/Count"), "1/2");
    EXPECT_TRUE(game.Sees("Room Row 1/Button/Lock"));
    EXPECT_FALSE(game.Sees("Empty"));

    // A locked room waits for its password rather than being joined.
    game.Tap("Room Row 1");
    EXPECT_EQ(session().State(), MultiplayerSessionState::Browsing);
    const auto* password =
        Scenes::FindObject("QRX Online Menu UI/Overlay/Image/LeftPanel/Password/Input");
    ASSERT_NE(password, nullptr);
    EXPECT_TRUE(password->Get<ui::InputField>()->IsFocused());
    EXPECT_EQ(Scenes::FindObject("QRX Online Menu UI/Overlay/Image/LeftPanel/RoomName/Input")
                  ->Get<ui::InputField>()
                  ->Text(),
              "myroom");

    game.Type("wrong");
    game.Tap("JOIN BY CODE");
    ASSERT_TRUE(Until([&] { return session().State() == MultiplayerSessionState::Error; }));
    EXPECT_EQ(game.Read("RightPanel/Status"), "Multiplayer error");

    game.Fill("LeftPanel/Password/Input", "secret");
    game.Tap("JOIN BY CODE");
    ASSERT_TRUE(Until([&] { return Online() && game.CanTap("Room Strip/Buttons/Leave"); }));
    // With the connection's quality measured, the own ping follows on a second line.
    EXPECT_THAT(game.Read("Room Strip/Room Plate/Room"), testing::StartsWith("myroom\nPing: "));
    ASSERT_TRUE(Until([&] { return game.Read("Room Strip/Room Plate/Players") == "2/2"; }));
    // The room's creator is the other player: there is nothing to administer.
    EXPECT_FALSE(game.Sees("Room Strip/Buttons/Admin"));
    EXPECT_FALSE(game.Sees("Admin Panel"));
}

TEST_F(OnlineScreensTest, OnlyTheCreatorHasAnAdminButtonAndNotOnceItsGameWasKilled) {
    OpenOnlineMenu();
    game.Fill("LeftPanel/RoomName/Input", "NightRun");
    game.Tap("CREATE ROOM");
    ASSERT_TRUE(Until([&] { return Online() && game.CanTap("Room Strip/Buttons/Leave"); }));
    ASSERT_TRUE(game.CanTap("Room Strip/Buttons/Admin"));
    game.Tap("Room Strip/Buttons/Admin");
    EXPECT_TRUE(game.Sees("Admin Panel"));
    game.Tap("Admin Panel/Heading/Close");
    // Someone else keeps the room open.
    ASSERT_TRUE(PeerEnters({.RoomCode = "NightRun"}));

    // Killed, started again and back in the room by its code: the relay does not say who made
    // the room, so this game no longer administers it and offers no button that does nothing.
    Reboot();
    OpenOnlineMenu();
    game.Fill("LeftPanel/RoomName/Input", "NightRun");
    game.Tap("JOIN BY CODE");
    ASSERT_TRUE(Until([&] { return Online() && game.CanTap("Room Strip/Buttons/Leave"); }));
    EXPECT_FALSE(session().IsCustomRoomAdmin());
    EXPECT_FALSE(game.Sees("Room Strip/Buttons/Admin"));
}

TEST_F(OnlineScreensTest, QuickPlayFromTheMenuShowsTheLobbyAndLeaveComesBack) {
    OpenOnlineMenu();
    game.Tap("QUICK PLAY");
    ASSERT_TRUE(Until([&] { return Online() && game.CanTap("Room Strip/Buttons/Leave"); }));
    EXPECT_EQ(Scenes::FindAll<QrxMultiplayerHudView>(Inactive::Include).size(), 1u);
    EXPECT_THAT(game.Read("Room Strip/Room Plate/Room"), testing::StartsWith("Lobby"));
    EXPECT_EQ(game.Read("Room Strip/Room Plate/Players"), "1/15");
    EXPECT_EQ(game.Read("Room Strip/Buttons/Leave"), "LEAVE");

    game.Tap("Room Strip/Buttons/Leave");
    ASSERT_TRUE(Until([&] {
        return session().State() == MultiplayerSessionState::Offline &&
               Scenes::Active().Name() == Tarmavion::SceneNames::MainMenu;
    }));
}

TEST_F(OnlineScreensTest, AJoinAfterTheBrowserSatIdleComesInWithoutAnError) {
    std::vector<std::string> errors;
    std::vector<MultiplayerSessionState> states;
    const Subscription told =
        session().ErrorReceived.Subscribe([&](const std::string& text) { errors.push_back(text); });
    const Subscription moved = session().StateChanged.Subscribe(
        [&](MultiplayerSessionState state) { states.push_back(state); });
    OpenOnlineMenu();
    ASSERT_TRUE(Until([&] { return game.Sees("Empty"); }));

    // Past the time the relay keeps a connection that has not signed in, or has gone quiet.
    const auto idleUntil = std::chrono::steady_clock::now() +
                           std::chrono::seconds(options.settings.handshakeSeconds + 4);
    ASSERT_TRUE(Until([&] { return std::chrono::steady_clock::now() > idleUntil; }));
    EXPECT_THAT(errors, testing::IsEmpty());

    game.Tap("QUICK PLAY");
    ASSERT_TRUE(Until([&] { return Online(); }));
    EXPECT_THAT(errors, testing::IsEmpty());
    EXPECT_THAT(states, testing::Not(testing::Contains(MultiplayerSessionState::Error)));
}

}  // namespace
}  // namespace QRX::Multiplayer
