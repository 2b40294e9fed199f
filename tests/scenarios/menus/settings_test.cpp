/*
 * Changes settings through the menu and checks them in the systems they control, not in the
 * widgets alone. A snapshot function turns the current settings into a list of numbers, which one
 * test compares before a change, after it and after a restart. Other tests follow the Escape key
 * through nested windows, the pause clock, the floor's reflection and the fit of labels in several
 * languages.
 */
#include "vehicle_sim/core/settings.h"
#include "engine/render/quality.h"
#include "engine/render/shader.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/toggle.h"
#include "localization/ui_localization.h"
#include "scenarios/menus/menu_test.h"
#include "shell/garage/garage_floor.h"
#include "shell/menus/audio_manager.h"
#include "shell/preferences/render_scale_preference.h"
#include "shell/preferences/switch_preferences.h"

namespace Tarmavion {
namespace {

using namespace engine;
using namespace testing;
using QRX::Localization::QrxUiLocalization;

using SettingsScreen = MenuTest;
using SettingsScreenDrawing = MenuTest;

Rect ScreenRectOf(std::string_view path) {
    return Scenes::FindObject(path)->Get<ui::Box>()->ScreenRect();
}

/// Every setting, as the game now has it.
std::vector<int> Settings() {
    // The order matters, because the test below picks the driving style by its position, 5.
    // Switches become 0 or 1, and the volume is rounded to whole percents so that a tiny float
    // difference after loading does not count as a change.
    const Traxvel_Settings& driving = Traxvel_Settings::Instance();
    return {Quality::Level(),
            RenderScalePreference::Index(),
            PostEffectsPreference::Enabled(),
            RoundToInt(AudioListener::MasterVolume() * 100.0f),
            QrxUiLocalization::CurrentLanguage() == "Russian",
            driving.behaviorSelectedIndex,
            static_cast<int>(driving.txMobileController),
            GradualPedalsPreference::Enabled(),
            DriverBodyVisibility::Visible()};
}

TEST_F(SettingsScreen, EverySettingTakesEffectAndSurvivesARestart) {
    OpenMenu();
    const std::vector before = Settings();
    // The controls follow the path a player takes: a page has to be opened before the controls on
    // it can be tapped.
    for (const char* control :
         {"Settings", "Low", "50%", "Post Effects", "Volume Slider", "Русский", "Controls",
          "Control Type/Choices/Choice 3", "Gradual Pedals", "Driver Visible"}) {
        game.Tap(control);
    }
    // Chooses the style that is not in use: 0 becomes 1 and 1 becomes 0. This relies on the game
    // starting with one of the first two.
    game.Tap("Driving Style/Choices/Choice " + std::to_string(1 - before[5]));
    const std::vector chosen = Settings();
    // Each entry must differ from its old value, so a setting added to the snapshot also needs a
    // tap in the list above.
    EXPECT_THAT(chosen, Pointwise(Ne(), before));

    game.TapAt({5.0f, 5.0f});
    EXPECT_EQ(game.Read("Garage"), "ГАРАЖ");
    Restart();
    EXPECT_EQ(Settings(), chosen);
}

TEST_F(SettingsScreen, MusicAndSoundsSwitchedOffStayOffAfterARestart) {
    OpenMenu();
    const auto muted = [] {
        const AudioManager& audio = *AudioManager::Instance();
        return std::pair{audio.musicSource->mute, audio.soundSource->mute};
    };
    const auto shownOn = [](const char* name) {
        return Scenes::FindObject(name)->Get<ui::Toggle>()->IsOn();
    };
    EXPECT_EQ(muted(), std::pair(false, false));
    game.Tap("More");
    game.Advance(0.5);
    game.Tap("Music");
    game.Tap("Sounds");
    EXPECT_EQ(muted(), std::pair(true, true));

    // Killing the game before the restart means the switches must have been stored by now. The
    // check then covers both the audio sources and the toggles that show their state.
    game.Kill();
    game.Restart();
    game.Frames(3);
    EXPECT_EQ(muted(), std::pair(true, true));
    EXPECT_FALSE(shownOn("Music") || shownOn("Sounds"));
}

// The alias names the same fixture; it gives tests that draw a suite name of their own, which a
// test filter can pick.
TEST_F(SettingsScreenDrawing, TheFloorMirrorsFromUltraUp) {
    OpenMenu();
    game.Tap("Settings");
    // A small screen keeps the drawn frames cheap.
    game.Resize(320, 180);
    game.StartDrawing();
    // Ultra comes first so that High has to take the keyword away again, not merely leave it
    // unset.
    for (const auto& [level, mirrors] : {std::pair{"Ultra", true}, {"High", false}}) {
        game.Tap(level);
        EXPECT_EQ(ShaderGlobals::Current().keywords.Has(GaragePlanarReflection::KeywordName),
                  mirrors);
    }
}

TEST_F(SettingsScreen, EscapeStepsThroughThePauseMenuAndBackToTheGarage) {
    OpenMenu();
    game.Tap("Drive");
    FinishLoading();
    game.Press(Key::Escape);
    EXPECT_EQ(Time::Scale(), 0.0f);
    game.Tap("Settings");
    // This press closes the settings and must leave the pause menu open with the clock stopped;
    // the next one resumes the game.
    game.Press(Key::Escape);
    EXPECT_TRUE(game.CanTap("Resume"));
    game.Press(Key::Escape);
    EXPECT_EQ(Time::Scale(), 1.0f);

    game.Tap("Pause");
    game.Tap("Menu");
    FinishLoading();
    EXPECT_EQ(ActiveScene(), SceneNames::MainMenu);
    // Leaving from the pause menu must undo the pause, or the main menu would start with a stopped
    // clock and silent audio.
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_FALSE(AudioListener::Paused());
}

TEST_F(SettingsScreen, EscapeInTheMenuClosesItsTopmostWindowAsItsOwnButtonWould) {
    // Starts the scene directly, because OpenMenu would already have closed the three windows of a
    // first launch.
    Start(SceneNames::MainMenu);
    for (const char* firstLaunch : {"ProfileMenu_Nickname", "Welcome", "Release Notes"}) {
        EXPECT_TRUE(game.Sees(firstLaunch));
        game.Press(Key::Escape);
        game.Advance(0.3);
        EXPECT_FALSE(game.Sees(firstLaunch));
    }
    for (const auto& [opener, window] : {std::pair{"Settings", "Settings Panel"},
                                         {"Quests", "QuestPanel"},
                                         {"Garage", "Garage Screen"},
                                         {"Profile", "ProfileMenu_Nickname"},
                                         {"More", "Side Menu/Exit"}}) {
        game.Tap(opener);
        game.Advance(0.5);
        ASSERT_TRUE(game.Sees(window)) << opener;
        game.Press(Key::Escape);
        game.Advance(0.5);
        EXPECT_FALSE(game.Sees(window)) << opener;
        // The window must be gone and must also leave nothing behind that covers the menu.
        EXPECT_TRUE(game.CanTap("Drive")) << opener;
    }

    // In a text field the first press only ends the typing.
    game.Tap("Profile");
    game.Fill("InputField_Name", "Racer_12");
    game.Press(Key::Escape);
    EXPECT_TRUE(game.Sees("ProfileMenu_Nickname"));
    game.Press(Key::Escape);
    EXPECT_FALSE(game.Sees("ProfileMenu_Nickname"));
}

TEST_F(SettingsScreen, NoLabelIsClippedInAnyLanguageOrScreenShape) {
    OpenMenu();
    // The side menu is opened first so that its labels are measured too.
    game.Tap("More");
    game.Advance(0.3);
    for (const char* language : {"English", "Russian", "Turkish", "Azerbaijan"}) {
        for (const auto& [width, height] : {std::pair{1280, 720}, {2400, 1080}, {1024, 768}}) {
            QrxUiLocalization::SetLanguage(language);
            game.Resize(width, height);
            game.Frames(2);
            // A round trip that ends back in the menu, so the next screen shape can begin with the
            // same tap.
            for (const char* control :
                 {"Settings", "Controls", "Close", "Garage", "Car 2", "Select", "Back"}) {
                game.Tap(control);
                game.Advance(0.3);
                EXPECT_THAT(game.ClippedLabels(), IsEmpty())
                    << language << ' ' << width << ' ' << control;
                // Made into a string_view because comparing two char pointers would compare
                // addresses, not text.
                if (std::string_view(control) == "Settings") {
                    const Rect window = ScreenRectOf("Settings Panel/Window");
                    const Rect last = ScreenRectOf("General Page/Language");
                    // Labels can fit their own boxes while the page outgrows its window, so the
                    // language row is also checked against the window's lower edge.
                    EXPECT_GE(last.y, window.y) << language << ' ' << width;
                }
            }
        }
    }
}

}  // namespace
}  // namespace Tarmavion
