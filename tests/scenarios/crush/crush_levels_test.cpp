/*
 * Plays the crush mode from the main menu to its end and checks what the player reads on screen
 * against the state of the mode, the level and the saved progress. Each test opens the menu
 * through the shared fixture, starts a level by its number from 1, then drives, waits or pauses.
 * Numbers on tiles and in Play count from 1, while the level index and the best ratings count from
 * 0. Progress is compared as a difference or read from the catalog after the result has appeared.
 */
#include <set>
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "modes/crush/crush_air_ring.h"
#include "modes/crush/crush_breakable.h"
#include "player_data/progression/player_progression.h"
#include "scenarios/crush/crush_course.h"
#include "shell/scenes/scene_names.h"

namespace Tarmavion {
namespace {

using namespace engine;

using CrushLevels = CrushCourse;

TEST_F(CrushLevels, TheMenuOpensOnlyTheFirstLevelAndItStartsInTheCity) {
    OpenMenu();
    EXPECT_EQ(game.Read("Crush Levels/Stars"), "0 / 24");
    game.Tap("Crush Levels");
    game.Frames(2);
    EXPECT_EQ(game.Read("Parking Levels/Window/Header"), "Crush levels");
    EXPECT_EQ(game.Read("Parking Levels/Window/Total/Stars"), "0 / 24");
    // Tiles stand four to a row and both numbers in the path count from 1: level 4 gives (4 - 1) /
    // 4 + 1 = row 1, and level 5 gives row 2.
    const auto tile = [](int number) {
        return Scenes::FindObject("Parking Levels/Window/Grid/Row " +
                                  std::to_string((number - 1) / 4 + 1) + "/Level " +
                                  std::to_string(number))
            ->Get<ui::Button>();
    };
    EXPECT_TRUE(tile(1)->IsInteractable());
    for (int number = 2; number <= 8; ++number) EXPECT_FALSE(tile(number)->IsInteractable());
    for (const char* language : {"Turkish", "Azerbaijan", "Russian"}) {
        QRX::Localization::QrxUiLocalization::SetLanguage(language);
        game.Frames(3);
        for (const std::string& clipped : game.ClippedLabels()) {
            // The list covers the whole screen, so only labels under the crush button or the level
            // window count here.
            const bool ours = clipped.find("Parking Levels") != std::string::npos ||
                              clipped.find("Crush Levels") != std::string::npos;
            EXPECT_FALSE(ours) << clipped;
        }
        EXPECT_NE(game.Read("Parking Levels/Window/Header"), "Crush levels") << language;
        EXPECT_NE(game.Read("Crush Levels/Text"), "Crush levels") << language;
    }
    // The checks below look for English text such as "Level 1 / 8", so the language has to go back
    // first.
    QRX::Localization::QrxUiLocalization::SetLanguage("English");
    game.Tap("Parking Levels/Window/Back");
    game.Frames(2);

    Play(1);
    EXPECT_EQ(ActiveScene(), SceneNames::City);
    EXPECT_EQ(Mode()->LevelIndex(), 0);
    EXPECT_TRUE(game.Sees("Level 1 / 8"));
    EXPECT_TRUE(game.Sees("00:59"));
    EXPECT_TRUE(game.Sees("0%"));

    // Copies of one crate look different: each part is shaded after a seed of its own.
    const auto& parts = Level().structures.at(0)->bodies;
    // A set drops duplicates, so it is as large as the list of parts only if no two seeds are
    // equal.
    std::set<float> seeds;
    for (const auto& part : parts) {
        const auto* look = part->Owner().Get<MeshRenderer>();
        ASSERT_NE(look, nullptr);
        seeds.insert(look->overrides.GetFloat("_Seed"));
    }
    EXPECT_EQ(seeds.size(), parts.size());
    // The set is sorted, so its first element is the smallest seed and stands for all of them.
    EXPECT_GE(*seeds.begin(), 0.0f);
}

TEST_F(CrushLevels, PloughingThroughTheFirstLevelClearsItWithThreeStars) {
    OpenMenu();
    Play(1);
    // Read before the drive, because the reward is checked as a gain of 45 and not as a total.
    const std::int64_t xp = Progression::PlayerProgression::Xp();
    const float largestLoss = DriveRoute();
    EXPECT_LE(largestLoss, 2.45f);  // each hit slows the car, none stops it as a wall would
    EXPECT_TRUE(Level().structures[0]->Released());
    EXPECT_GE(Mode()->MannequinsDown(), 1);
    // The run ends two and a half seconds after the line, and counts them in its time.
    const double sinceLine = Time::Now() - Level().FinishCrossedAt();
    EXPECT_GE(sinceLine, 2.5);
    EXPECT_LT(sinceLine, 2.65);
    AwaitResult();
    EXPECT_TRUE(game.Sees("Level complete"));
    EXPECT_TRUE(game.Sees("100%"));
    EXPECT_TRUE(game.Sees("+1,500"));
    EXPECT_EQ(Progression::PlayerProgression::Xp() - xp, 45);
    EXPECT_EQ(CrushLevelCatalog::BestRating(0), 3);
}

TEST_F(CrushLevels, NeverCrossingTheLineRunsOutOfTimeWithNoStars) {
    OpenMenu();
    Play(1);
    // No key is held, and 70 seconds outlast the 00:59 with which this level starts.
    AwaitResult(70.0);
    EXPECT_TRUE(game.Sees("Time is up"));
    EXPECT_EQ(Mode()->Rating(), 0);
    EXPECT_FALSE(game.Sees("Result/Window/Reward"));
    EXPECT_EQ(CrushLevelCatalog::BestRating(0), 0);
}

TEST_F(CrushLevels, ARampThrowsTheCarThroughItsRing) {
    OpenWithCleared(3);
    Play(4);
    DriveRoute(12.0);
    EXPECT_EQ(Level().RingsCleared(), 1);
    EXPECT_TRUE(Level().airRings[0]->Cleared());
}

TEST_F(CrushLevels, LeavingFromThePauseRestoresTheClock) {
    OpenMenu();
    Play(1);
    game.Tap("Parking Training HUD/Safe Area/Driving/Corner/Pause");
    game.Frames(2);
    // The pause works by stopping game time, so leaving from it has to set the scale back or the
    // menu would stay frozen.
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_TRUE(game.Sees("Paused"));
    game.Tap("Pause/Window/Exit");
    FinishLoading();
    EXPECT_EQ(ActiveScene(), SceneNames::MainMenu);
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_FALSE(CrushMode::CitySessionRequested());
}

}  // namespace
}  // namespace Tarmavion
