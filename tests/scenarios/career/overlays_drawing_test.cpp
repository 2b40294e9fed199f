/*
 * Looks at the city's driving screen with drawing on, in four languages, since the length of the
 * texts changes the space that notices take. SetUp stores the language and a returning player's
 * save, starts the game and seats the player in the car. One test raises several notices together
 * and looks for controls beneath them; the other opens a window over the markers and closes it
 * again.
 */
#include <cstdlib>

#include "engine/scene/scenes.h"
#include "localization/ui_localization.h"
#include "modes/free_roam/free_roam_airdrop.h"
#include "modes/free_roam/free_roam_director.h"
#include "player_data/progression/screens/toast.h"
#include "scenarios/career/career_test.h"

namespace Tarmavion::Career {
namespace {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

/// Notices and markers over the city's driving screen, in each language.
class CityOverlaysDrawing : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The language is captured by value and set before the scene starts, so the first texts
        // already come out in it.
        game.Start({.scene = SceneNames::City, .prepare = [language = GetParam()] {
                        QrxUiLocalization::SetLanguage(language);
                        ReturningPlayer();
                    }});
        game.StartDrawing();
        game.Advance(1.5);
        VehicleAccessController::Instance()->StartDriving();
        game.Advance(0.5);
    }
    // Saves a picture if the folder is given, named after language and view, such as
    // Turkish_notices.png.
    void Look(const std::string& name) {
        if (const char* folder = std::getenv("CAREER_PICTURES"))
            game.Screenshot(std::string(folder) + "/" + GetParam() + "_" + name + ".png");
    }
    static CareerHud& Hud() { return *CareerDirector::Instance()->Hud(); }
    // Raises the event itself without earning the experience, so its listeners react while the
    // player's stored level is not touched here.
    static void ReachLevelTwo() { Progression::PlayerProgression::LevelReached().Raise(2, 4000); }
    static std::string LevelToast() {
        return Progression::ProgressionToast::Instance()->Owner().Name() + "/Safe Area/Plate";
    }

    support::GameDriver game;
};

TEST_P(CityOverlaysDrawing, NoticesLeaveEveryControlFree) {
    // A job just paid, with the next level reached on it.
    Hud().ShowAnotherJobSuggestion();
    Hud().ShowGarageSuggestion();
    Hud().ShowReward(25'000, 1'500);
    ReachLevelTwo();
    game.Advance(0.6);
    Look("notices");
    for (const std::string& notice : {std::string("Objective"), std::string("Garage Shortcut"),
                                      std::string("Reward"), LevelToast()}) {
        // Must hold first: a notice that is not on screen has no controls under it and would pass
        // the next check for nothing.
        ASSERT_TRUE(game.Sees(notice)) << notice;
        EXPECT_THAT(game.ControlsUnder(notice), testing::IsEmpty()) << notice;
    }
}

TEST_P(CityOverlaysDrawing, WorldMarkersStandDownWhileAWindowIsOpen) {
    // A crate on its way down, whose marker shows whatever else is open.
    FreeRoam::FreeRoamAirdrop& drop = *FreeRoam::FreeRoamDirector::Instance()->airdrop;
    ASSERT_TRUE(drop.Drop(TarmavionVehicleRuntime::ActiveVehicle()->Owner().Position(), 0));
    game.Advance(1.0);
    // Seen before the window opens, so that its absence later can be put down to the window.
    ASSERT_TRUE(game.Sees("Markers/Marker 0"));
    game.Tap("Driving Jobs");
    game.Advance(0.4);
    Look("jobs_over_markers");
    EXPECT_FALSE(game.Sees("Markers/Marker 0"));
    EXPECT_FALSE(game.Sees("Waypoint"));
    // A notice that comes while the window is open waits behind it.
    Hud().ShowReward(25'000, 1'500);
    ReachLevelTwo();
    game.Advance(0.5);
    Look("jobs_with_notices");
    EXPECT_FALSE(game.Sees("Reward"));
    EXPECT_FALSE(game.Sees(LevelToast()));

    Hud().CloseModal();
    game.Advance(0.4);
    // Closing the window brings the marker back and lets out the reward raised behind it.
    EXPECT_TRUE(game.Sees("Markers/Marker 0"));
    EXPECT_TRUE(game.Sees("Reward"));
}

// Two tests in four languages make eight runs.
INSTANTIATE_TEST_SUITE_P(Languages, CityOverlaysDrawing,
                         testing::Values("English", "Turkish", "Azerbaijan", "Russian"));

}  // namespace
}  // namespace Tarmavion::Career
