/*
 * Checks the grid of parking levels and the star total on the main menu against a given save. Each
 * test opens the menu, with preferences set beforehand if it needs any, and then taps through to
 * the grid. Tile finds a level's button by its number from one, while the saved ratings are keyed
 * by an index from zero.
 */
#include <cstdlib>

#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "modes/training/kit/parking_courses.h"
#include "modes/training/parking_training_progress.h"
#include "scenarios/menus/menu_test.h"

namespace Tarmavion {
namespace {

using namespace engine;

class ParkingLevels : public MenuTest {
protected:
    // Rows hold five tiles: number 5 gives (5 - 1) / 5 + 1 = 1 and number 6 gives 2, hence "Row
    // 2/Level 6". Null when there is no such tile.
    const ui::Button* Tile(int number) {
        const Object* found = Scenes::FindObject("Parking Levels/Window/Grid/Row " +
                                                 std::to_string((number - 1) / 5 + 1) + "/Level " +
                                                 std::to_string(number));
        return found ? found->Get<ui::Button>() : nullptr;
    }
    static int LevelCount() { return static_cast<int>(Content::BuiltInParkingLevels().size()); }
    /// "earned / most" as the menu and the grid write a star total.
    static std::string Stars(int earned) {
        // Each level can earn three stars at most.
        return std::to_string(earned) + " / " + std::to_string(3 * LevelCount());
    }
    std::string StarsOnTheMenu() {
        return Scenes::FindObject("Parking School/Stars")->Get<ui::Label>()->Text();
    }
};

TEST_F(ParkingLevels, AFreshSaveOpensOnlyTheFirstLevelAndTheMenuCountsTheStars) {
    OpenMenu();
    EXPECT_EQ(StarsOnTheMenu(), Stars(0));
    game.Tap("Parking School");
    game.Frames(2);
    // Ends the test if the grid is not there, since Tile would return null and the next lines use
    // its result directly.
    ASSERT_TRUE(game.Sees("Parking Levels/Window/Grid"));
    EXPECT_TRUE(Tile(1)->IsInteractable());
    for (int number = 2; number <= LevelCount(); ++number)
        EXPECT_FALSE(Tile(number)->IsInteractable()) << number;
    EXPECT_EQ(Scenes::FindObject("Parking Levels/Window/Total/Stars")->Get<ui::Label>()->Text(),
              Stars(0));
    // Pictures are taken only when the variable is set. The last language stays on afterwards,
    // which does no harm as the steps below find objects by path and not by their text.
    if (const char* shots = std::getenv("TARMAVION_SHOTS")) {
        for (const char* language : {"English", "Turkish", "Azerbaijan", "Russian"}) {
            QRX::Localization::QrxUiLocalization::SetLanguage(language);
            game.Frames(3);
            game.Screenshot(std::string(shots) + "/levels_" + language + ".png");
        }
    }
    game.Tap("Parking Levels/Window/Back");
    game.Frames(2);
    EXPECT_FALSE(game.Sees("Parking Levels/Window/Grid"));
}

TEST_F(ParkingLevels, EarnedStarsShowOnTheMenuAndTheNextTileOpens) {
    OpenMenu([] {
        // Progress counts completed levels, so 1 opens the tile numbered 2 and leaves 3 shut. The
        // rating under "0" belongs to the tile numbered 1.
        Prefs().SetInt(ParkingTrainingProgress::ProgressKey, 1);
        Prefs().SetInt(std::string(ParkingTrainingProgress::RatingKey) + "0", 3);
    });
    EXPECT_EQ(StarsOnTheMenu(), Stars(3));
    game.Tap("Parking School");
    game.Frames(2);
    EXPECT_TRUE(Tile(2)->IsInteractable());
    EXPECT_FALSE(Tile(3)->IsInteractable());
}

}  // namespace
}  // namespace Tarmavion
