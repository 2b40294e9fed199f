/*
 * Walks through the online screens in four languages and fails on online labels that are cut off,
 * at two screen sizes. One long test goes from the menu to a room of its own, the chat, a lost
 * relay and the lobby, stopping at each screen to look it over. Every stop relies on the state the
 * one before it left, so the order matters. When `ONLINE_PICTURES` names a folder, the same run
 * also saves screenshots there. A separate test checks the plain controls of the workshop's bench.
 */
#include <cstdlib>

#include "engine/ui/controls/slider.h"
#include "localization/ui_localization.h"
#include "scenarios/online/online_screens_test.h"

namespace QRX::Multiplayer {
namespace {

using namespace engine;
using Localization::QrxUiLocalization;

/// The online screens as a player meets them, in each language, on a 16:9 and a wide phone.
class OnlineScreensDrawing : public OnlineScreensTest,
                             public testing::WithParamInterface<const char*> {
protected:
    // Checks the current screen at both sizes. `ADD_FAILURE` doesn't stop the test, so one run
    // reports the cut labels of all the screens it reaches. `screen` goes into the failure text
    // and the picture's name.
    void Look(const std::string& screen) {
        for (const auto& [width, height] : {std::pair(1280, 720), std::pair(2400, 1080)}) {
            game.Resize(width, height);
            game.Advance(0.3);
            // Only the online screens: the side menu, slid away, lies past the screen's edge.
            for (const std::string& clipped : game.ClippedLabels()) {
                // Clipped labels are told apart by their text from `ClippedLabels`: those without
                // "QRX" in it are ignored.
                if (clipped.find("QRX") != std::string::npos)
                    ADD_FAILURE() << screen << ": " << clipped;
            }
            if (const char* folder = std::getenv("ONLINE_PICTURES")) {
                // Language, screen and width keep the names apart, as in `Turkish_menu_2400.png`;
                // without them a later picture would overwrite an earlier one.
                game.Screenshot(std::string(folder) + "/" + GetParam() + "_" + screen + "_" +
                                std::to_string(width) + ".png");
            }
        }
        // Back to the first size, so the taps that follow meet the same layout whichever size was
        // looked at last.
        game.Resize(1280, 720);
    }
};

TEST_P(OnlineScreensDrawing, TheMenuTheHudAndTheAdminPanelReadWell) {
    // Set before the menu opens, so the screens come up in this language from the start.
    QrxUiLocalization::SetLanguage(GetParam());
    // Laying out is enough to find cut text; only pictures need every frame drawn.
    if (std::getenv("ONLINE_PICTURES")) game.StartDrawing();
    OpenOnlineMenu();
    // The peer's room gives the browser a row to lay out, and its password makes that row a locked
    // one.
    ASSERT_TRUE(PeerEnters({.RoomCode = "Garage", .Password = "x", .IsCreateRequest = true}));
    ASSERT_TRUE(Until([&] { return game.Sees("Room Row 1"); }));
    game.Fill("LeftPanel/RoomName/Input", " my room! ");
    game.Fill("LeftPanel/Password/Input", "secret");
    Look("menu");

    Scenes::FindObject("QRX Online Menu UI/Overlay/Image/LeftPanel/Players Slider")
        ->Get<ui::Slider>()
        ->SetValue(2);
    game.Tap("CREATE ROOM");
    ASSERT_TRUE(Until([&] { return Online() && game.CanTap("Room Strip/Buttons/Leave"); }));
    // The name typed as " my room! " comes out without its spaces and exclamation mark.
    EXPECT_EQ(session().CurrentRoom(), "myroom");
    // One player is in, and the 2 is what the slider was set to before the room was created.
    EXPECT_EQ(game.Read("Room Strip/Room Plate/Players"), "1/2");
    Look("hud");
    game.Tap("Room Strip/Buttons/Admin");
    EXPECT_TRUE(game.Sees("Admin Panel"));
    Look("admin");
    game.Tap("Admin Panel/Heading/Close");

    ASSERT_TRUE(Until([&] { return game.CanTap("Chat/Open Chat"); }));
    game.Tap("Chat/Open Chat");
    game.Fill("Chat Panel/Input Row/Message Input",
              "Meet at the fountain, then a lap around the park?");
    game.Tap("Chat Panel/Input Row/Send");
    // Waiting for the first line to arrive before the next is filled in keeps the two sends apart.
    ASSERT_TRUE(Until([&] { return session().ChatMessages().size() == 1; }));
    game.Fill("Chat Panel/Input Row/Message Input",
              "Whoever is last to the harbour buys the fuel, and the one who rolls the car on the "
              "bridge again washes all of them before the next race starts tonight");
    game.Tap("Chat Panel/Input Row/Send");
    ASSERT_TRUE(Until([&] { return session().ChatMessages().size() == 2; }));
    // Left unsent, so the chat is looked at with a short bubble, a long one and a draft in the
    // field together.
    game.Fill("Chat Panel/Input Row/Message Input", "<b>not bold</b>");
    Look("chat");
    game.Tap("Chat Panel/Header/Close");

    // The relay restarts: the room is gone, and the strip and a notice say so.
    RestartRelay();
    // The restart is noticed over later frames, so the notice and the missing admin button are
    // checked after the session reports the error.
    ASSERT_TRUE(Until([&] { return session().State() == MultiplayerSessionState::Error; }));
    EXPECT_TRUE(game.Sees("Room Notice"));
    EXPECT_FALSE(game.Sees("Room Strip/Buttons/Admin"));
    Look("room_gone");
    game.Tap("Room Notice/To Menu");
    ASSERT_TRUE(Until([&] { return session().State() == MultiplayerSessionState::Offline; }));

    // In the lobby nobody administers the room.
    ASSERT_TRUE(Until([&] { return game.CanTap("More"); }));
    OpenOnlineMenu();
    game.Tap("QUICK PLAY");
    ASSERT_TRUE(Until([&] { return Online() && game.CanTap("Room Strip/Buttons/Leave"); }));
    EXPECT_FALSE(game.Sees("Room Strip/Buttons/Admin"));
    Look("hud_lobby");
}

// The whole walk runs once per language, each time on a fresh fixture; `GetParam` is both the
// language set and the start of the picture names.
INSTANTIATE_TEST_SUITE_P(Languages, OnlineScreensDrawing,
                         testing::Values("English", "Turkish", "Azerbaijan", "Russian"));

}  // namespace
}  // namespace QRX::Multiplayer

namespace QRX::Multiplayer {
namespace {

/// The bare adapter on the workshop's bench, which no player screen reaches.
TEST(OnlineBenchDrawing, TheBenchShowsTheSessionOnBareControls) {
    // Uses a driver of its own instead of the online fixture, as the bench is read without joining
    // a room.
    support::GameDriver game;
    game.Start({.scene = "Workshop"});
    if (std::getenv("ONLINE_PICTURES")) game.StartDrawing();
    game.Tap("Online Bench/More Actions/Cancel");
    game.Advance(0.3);
    // Cancelling with nothing under way leaves the bench ready, and a dash stands for no room and
    // for an empty list.
    EXPECT_EQ(game.Read("Online Bench/Status"), "Ready");
    EXPECT_EQ(game.Read("Online Bench/Facts/Room"), "-");
    EXPECT_EQ(game.Read("Online Bench/Rooms"), "-");
    if (const char* folder = std::getenv("ONLINE_PICTURES"))
        game.Screenshot(std::string(folder) + "/bench.png");
}

}  // namespace
}  // namespace QRX::Multiplayer
