/*
 * Checks that the gallery's parking pages play on a save of their own and hand the player's back
 * on leaving. Each test notes or sets the player's values, opens a page, looks at what it shows
 * and stores, then returns to the gallery's index and compares. While a page is open, the usual
 * preferences and coin balance hold the page's values, so the order of these reads matters.
 */
#include <gtest/gtest.h>

#include "driver/game_driver.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "modes/training/kit/parking_courses.h"
#include "modes/training/parking_training_mode.h"
#include "modes/training/parking_training_progress.h"
#include "player_data/user_data_service.h"
#include "player_data/wallet.h"

namespace Tarmavion {
namespace {

using namespace engine;
namespace Progress = ParkingTrainingProgress;

std::int64_t Coins() {
    return Garage::GarageVehicleAccess::Balance(
        QRX::UserData::UserDataService::Current().privateData);
}

std::string Read(const std::string& path) {
    return Scenes::FindObject(path)->Get<ui::Label>()->Text();
}

TEST(ParkingGallery, OlderStarsCarryOverButForReplacedLevelsAndThePlayersOwnComeBack) {
    support::GameDriver game;
    game.Start({.scene = "UIGallery", .prepare = [] {
                    // The player's own save, two levels done and one star on the first, differs
                    // from what the page sets up, so a mix-up would show.
                    Prefs().SetInt(Progress::ProgressKey, 2);
                    Prefs().SetInt(std::string(Progress::RatingKey) + "0", 1);
                }});
    game.Frames(3);
    game.Tap("Pages/Viewport/Content/ParkingOldProgress");
    // Read goes straight through the found object to its label, so the grid has to exist before
    // the stars are read.
    ASSERT_TRUE(
        game.AdvanceUntil([] { return Scenes::FindObject("Parking Levels/Window/Grid"); }, 10.0));
    game.Frames(3);
    // Three stars on even levels and two on odd ones, but none on levels 3 and 11 to 15.
    EXPECT_EQ(Read("Parking Levels/Window/Total/Stars"),
              "34 / " + std::to_string(3 * Content::BuiltInParkingLevels().size()));
    EXPECT_EQ(Prefs().GetInt(Progress::ProgressKey), Progress::CountV2);
    for (int index : Progress::ReplacedInV3) EXPECT_EQ(Progress::BestRating(index), 0) << index;
    // Ratings are stored by index from zero, so "even" and "odd" go by index: index 1 is odd and
    // has two stars.
    EXPECT_EQ(Progress::BestRating(1), 2);

    game.Tap("Gallery Corner/Safe Area/Gallery");
    ASSERT_TRUE(game.AdvanceUntil([] { return Scenes::FindObject("Index"); }, 10.0));
    EXPECT_EQ(Prefs().GetInt(Progress::ProgressKey), 2);
    EXPECT_EQ(Prefs().GetInt(std::string(Progress::RatingKey) + "0"), 1);
    // Keys the player never had must be gone, not just reset, so their presence is tested and not
    // their value.
    EXPECT_FALSE(Prefs().Has(Progress::ProgressKeyV2));
    EXPECT_FALSE(Prefs().Has(std::string(Progress::RatingKey) + "3"));
}

TEST(ParkingGallery, NextOnTheLastLevelLeadsToTheGridAndThePageKeepsNoPay) {
    support::GameDriver game;
    game.Start({.scene = "UIGallery"});
    game.Frames(3);
    // Taken before the page opens, as the page's level pays into the same balance.
    const std::int64_t coins = Coins();
    game.Tap("Pages/Viewport/Content/ParkingLastLevel");
    ASSERT_TRUE(game.AdvanceUntil(
        [] {
            // The mode is null until its scene has it, so the pointer is tested before the phase.
            const auto* mode = Scenes::Find<ParkingTrainingMode>();
            return mode && mode->CurrentPhase() == ParkingTrainingMode::Phase::Result;
        },
        20.0));
    game.Advance(1.0);
    EXPECT_EQ(game.Read("Parking Training HUD/Safe Area/Result/Window/Title"),
              "Parking school complete");
    EXPECT_FALSE(game.Sees("Parking Training HUD/Safe Area/Result/Window/Buttons/Next"));
    EXPECT_GT(Coins(), coins);
    // Nothing is tapped here: the page must move on from the result to the level selection within
    // 5 seconds.
    ASSERT_TRUE(game.AdvanceUntil(
        [] {
            return Scenes::Find<ParkingTrainingMode>()->CurrentPhase() ==
                   ParkingTrainingMode::Phase::Selection;
        },
        5.0));
    game.Frames(2);
    EXPECT_TRUE(game.Sees("Parking Training HUD/Parking Levels/Window/Grid"));

    game.Tap("Gallery Corner/Safe Area/Gallery");
    ASSERT_TRUE(game.AdvanceUntil([] { return Scenes::FindObject("Index"); }, 10.0));
    // The pay was real while the page was open, as the higher balance above shows; leaving takes
    // it back.
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(Prefs().Has(Progress::ProgressKey));
}

}  // namespace
}  // namespace Tarmavion
