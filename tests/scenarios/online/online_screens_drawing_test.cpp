#include <gmock/gmock.h>

#include <cstdlib>

#include "driver/game_driver.h"
#include "localization/ui_localization.h"
#include "shell/scenes/scene_names.h"

namespace {

using QRX::Localization::QrxUiLocalization;

/// The online screens as a player meets them, in each language and on a wide phone.
class OnlineScreensDrawing : public testing::TestWithParam<const char*> {
protected:
    void Look(const std::string& screen) {
        game.Advance(0.4);
        // Only the online screens: the side menu, slid away, lies past the screen's edge.
        for (const std::string& clipped : game.ClippedLabels()) {
            if (clipped.find("QRX") != std::string::npos)
                ADD_FAILURE() << screen << ": " << clipped;
        }
        if (const char* folder = std::getenv("ONLINE_PICTURES")) {
            game.Screenshot(std::string(folder) + "/" + GetParam() + "_" + screen + ".png");
        }
    }

    support::GameDriver game;
};

TEST_P(OnlineScreensDrawing, TheOnlineMenuReadsWell) {
    game.Start({.scene = Tarmavion::SceneNames::MainMenu,
                .prepare = [language = GetParam()] { QrxUiLocalization::SetLanguage(language); }});
    game.Tap("NicknamePanel_ConfirmButton");
    game.Frames(2);
    game.Tap("Welcome/Window/OK");
    game.Tap("Release Notes/Window/OK");
    game.StartDrawing();
    game.Tap("More");
    game.Advance(0.5);
    game.Tap("Multiplayer");
    Look("menu");
    game.Resize(2400, 1080);
    Look("menu_wide");
    game.Tap("BACK");
    game.Advance(0.3);
    EXPECT_FALSE(game.Sees("QUICK PLAY"));
}

INSTANTIATE_TEST_SUITE_P(Languages, OnlineScreensDrawing,
                         testing::Values("English", "Turkish", "Azerbaijan", "Russian"));

}  // namespace
