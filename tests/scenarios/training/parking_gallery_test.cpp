#include <gtest/gtest.h>

#include "driver/game_driver.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "modes/training/parking_training_progress.h"

namespace Tarmavion {
namespace {

using namespace engine;
namespace Progress = ParkingTrainingProgress;

std::string Read(const std::string& path) {
    return Scenes::FindObject(path)->Get<ui::Label>()->Text();
}

TEST(ParkingGallery, OlderStarsCarryOverButForReplacedLevelsAndThePlayersOwnComeBack) {
    support::GameDriver game;
    game.Start({.scene = "UIGallery", .prepare = [] {
                    Prefs().SetInt(Progress::ProgressKey, 2);
                    Prefs().SetInt(std::string(Progress::RatingKey) + "0", 1);
                }});
    game.Frames(3);
    game.Tap("Pages/Viewport/Content/ParkingOldProgress");
    ASSERT_TRUE(
        game.AdvanceUntil([] { return Scenes::FindObject("Parking Levels/Window/Grid"); }, 10.0));
    game.Frames(3);
    // Three stars on even levels and two on odd ones, but none on levels 3 and 11 to 15.
    EXPECT_EQ(Read("Parking Levels/Window/Total/Stars"), "34 / 60");
    EXPECT_EQ(Prefs().GetInt(Progress::ProgressKey), 20);
    for (int index : Progress::ReplacedInV3) EXPECT_EQ(Progress::BestRating(index), 0) << index;
    EXPECT_EQ(Progress::BestRating(1), 2);

    game.Tap("Gallery Corner/Safe Area/Gallery");
    ASSERT_TRUE(game.AdvanceUntil([] { return Scenes::FindObject("Index"); }, 10.0));
    EXPECT_EQ(Prefs().GetInt(Progress::ProgressKey), 2);
    EXPECT_EQ(Prefs().GetInt(std::string(Progress::RatingKey) + "0"), 1);
    EXPECT_FALSE(Prefs().Has(Progress::ProgressKeyV2));
    EXPECT_FALSE(Prefs().Has(std::string(Progress::RatingKey) + "3"));
}

}  // namespace
}  // namespace Tarmavion
