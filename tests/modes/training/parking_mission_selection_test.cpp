/*
 * Builds a level menu of twenty tiles and checks which tiles are open, lit, shown or selected for
 * a given progress. Progress comes either from arguments to Open or from the saved values that
 * OpenFromMenu reads. Tiles are rearranged between the rows when the number of levels changes. The
 * last test writes old preference keys and reads them back through the progress class.
 */
#include "modes/training/parking_mission_selection.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/pointer/pointer_router.h"
#include "engine/ui/text/label.h"
#include "modes/training/parking_mission_catalog.h"
#include "modes/training/parking_training_progress.h"
#include "shell/tuning_ui_theme.h"
#include "support/world_test.h"

namespace Tarmavion {
namespace {

using namespace engine;

/// A level grid as the menu has it: panel > grid > four rows > twenty tiles.
class LevelGrid : public support::WorldTest {
protected:
    void SetUp() override {
        // Filled through a non-const pointer first, since the member it is stored in gives
        // read-only access.
        auto missions = std::make_shared<ParkingMissionCatalog>();
        missions->missions.resize(20);
        catalog = missions;
        panel = &Object::Create("Levels");
        ui::Box::Of(*panel);
        Object& grid = ui::AddBox(*panel, "Grid").Owner();
        std::vector<Object*> rows;
        for (int r = 0; r < 4; ++r) rows.push_back(&ui::AddBox(grid, "Row").Owner());
        selection = &panel->AddWith<ParkingMissionSelection>([&](ParkingMissionSelection& s) {
            s.catalog = catalog;
            s.header = ui::AddBox(*panel, "Header").Owner().Add<ui::Label>();
            s.starTotal = ui::AddBox(*panel, "Stars").Owner().Add<ui::Label>();
            for (int i = 0; i < 20; ++i) {
                // Five tiles go into each row: tile 7 lands in row 7 / 5 = 1.
                Object& tile = ui::AddBox(*rows[static_cast<std::size_t>(i / 5)], "Tile").Owner();
                ParkingMissionSelection::LevelTile level;
                level.background = tile.Add<ui::Image>();
                level.button = tile.Add<ui::Button>();
                level.number = ui::AddBox(tile, "Number").Owner().Add<ui::Label>();
                level.locked = ui::AddBox(tile, "Lock").Owner();
                for (int s = 0; s < 3; ++s)
                    level.stars.push_back(ui::AddBox(tile, "Star").Owner().Add<ui::Image>());
                s.tiles.push_back(std::move(level));
            }
        });
        Frames(1);
    }

    // The index is not checked, so it must be below 20. The reference points into the vector and
    // holds only while its size is unchanged.
    ParkingMissionSelection::LevelTile& Tile(int index) {
        return selection->tiles[static_cast<std::size_t>(index)];
    }

    std::shared_ptr<const ParkingMissionCatalog> catalog;
    Object* panel = nullptr;
    ParkingMissionSelection* selection = nullptr;
    // Collects the indices passed to the start callback, so both a missing start and an extra one
    // are noticed.
    std::vector<int> started;
};

TEST_F(LevelGrid, AFreshSaveOpensTheFirstTileOnly) {
    selection->Open(
        0, 0, [this](int i) { started.push_back(i); }, [] {});
    // With nothing completed, tile 0 is the next level: open, in the accent colour and showing its
    // number.
    EXPECT_TRUE(Tile(0).button->interactable);
    EXPECT_EQ(Tile(0).background->color, TuningUiTheme::Accent);
    EXPECT_TRUE(Tile(0).number->Owner().ActiveSelf());
    for (int i = 1; i < 20; ++i) {
        EXPECT_FALSE(Tile(i).button->interactable) << i;
        EXPECT_TRUE(Tile(i).locked->ActiveSelf()) << i;
        EXPECT_FALSE(Tile(i).number->Owner().ActiveSelf()) << i;
    }
    // Twenty levels with three stars each make 60.
    EXPECT_EQ(selection->starTotal->Text(), "0 / 60");
    // Raise fires the click directly although the tile is not interactable, so the handler itself
    // has to refuse a locked level. Only tile 0 may reach the callback.
    Tile(3).button->clicked.Raise();
    Tile(0).button->clicked.Raise();
    EXPECT_EQ(started, std::vector<int>{0});
}

TEST_F(LevelGrid, StarsAndTheNextTileFollowTheSavedProgress) {
    // Three completed levels make tile 3 the next one and keep tile 4 locked. The ratings 3 and 1
    // add up to the total of 4.
    ParkingTrainingProgress::StoreCompleted(3);
    ParkingTrainingProgress::StoreRating(0, 3);
    ParkingTrainingProgress::StoreRating(1, 1);
    selection->OpenFromMenu();
    EXPECT_EQ(selection->starTotal->Text(), "4 / 60");
    EXPECT_EQ(Tile(0).stars[2]->color, TuningUiTheme::Accent);
    // Star indices start at 0, so a rating of 1 leaves this second star unlit.
    EXPECT_EQ(Tile(1).stars[1]->color, TuningUiTheme::Track);
    EXPECT_EQ(Tile(3).background->color, TuningUiTheme::Accent);
    // The next level has no rating yet, and its stars get a colour of their own.
    EXPECT_EQ(Tile(3).stars[0]->color, ParkingMissionSelection::NextStar);
    EXPECT_FALSE(Tile(4).button->interactable);

    // Level 15 is asked for but is still locked with three completed, so the selection goes to
    // tile 3.
    selection->Open(
        3, 15, [](int) {}, [] {});
    EXPECT_EQ(ui::PointerRouter::Current().Selected(), &Tile(3).button->Owner());

    // With all twenty completed the next index would be 20, past the last tile, so no tile gets
    // the accent colour.
    ParkingTrainingProgress::StoreCompleted(20);
    selection->OpenFromMenu();
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(Tile(i).button->interactable) << i;
        EXPECT_NE(Tile(i).background->color, TuningUiTheme::Accent) << i;
    }
}

TEST_F(LevelGrid, FewLevelsMakeASmallerCentredGridAndTooManyAreRefused) {
    selection->Open(
        6, 0, 0, "crush.training.title", [](int) { return 0; }, [](int) {}, [] {});
    // Two steps up from a tile: the first parent is its row, the second the grid.
    const ui::Box& grid = ui::Box::Of(*Tile(0).button->Owner().Parent()->Parent());
    EXPECT_NEAR(grid.AnchorMin().x, 0.2f, 1e-5f);
    EXPECT_NEAR(grid.AnchorMax().y, 0.76f, 1e-5f);
    // Six levels are laid out three to a row, which puts tiles 3, 4 and 5 together. SetUp had
    // placed 3 and 5 in different rows, so tiles really change parents.
    EXPECT_EQ(Tile(3).button->Owner().Parent(), Tile(5).button->Owner().Parent());
    EXPECT_FALSE(Tile(6).button->Owner().ActiveSelf());
    // A row without any visible tile is hidden as well.
    EXPECT_FALSE(Tile(10).button->Owner().Parent()->ActiveSelf());

    // Going back to twenty must undo the smaller layout: tiles 15 to 19 share the last row again.
    selection->Open(
        20, 0, 0, "parking.training.title", [](int) { return 0; }, [](int) {}, [] {});
    EXPECT_TRUE(Tile(19).button->Owner().ActiveSelf());
    EXPECT_EQ(Tile(19).button->Owner().Parent(), Tile(15).button->Owner().Parent());

    // One level more than there are tiles is refused with an error, and the level count from the
    // previous Open stays in place.
    selection->Open(
        21, 0, 0, "parking.training.title", [](int) { return 0; }, [](int) {}, [] {});
    support::ExpectError("The level selector has 20 tiles for 21 levels.");
    EXPECT_EQ(selection->LevelCount(), 20);
}

TEST_F(LevelGrid, OlderProgressMigratesOnceWithoutTheReplacedLevels) {
    Preferences& prefs = Prefs();
    // The old count is larger than the number of levels, so it also shows that the result is
    // capped at 20.
    prefs.SetInt(ParkingTrainingProgress::ProgressKeyV2, 25);
    for (int i = 0; i < 20; ++i)
        prefs.SetInt(ParkingTrainingProgress::RatingKeyV2 + std::to_string(i), 2);
    ParkingTrainingProgress::ClearRequest();
    EXPECT_EQ(ParkingTrainingProgress::CompletedMissions(20), 20);
    for (int i : {0, 1, 3, 9, 15, 19}) EXPECT_EQ(ParkingTrainingProgress::BestRating(i), 2) << i;
    // Every old rating was stored as 2, so a 0 here means that the level's rating was dropped and
    // not carried over.
    for (int i : {2, 10, 11, 12, 13, 14}) EXPECT_EQ(ParkingTrainingProgress::BestRating(i), 0) << i;

    // Both counts are present and differ, 4 and 9, so the result shows which key was read.
    prefs.SetInt(ParkingTrainingProgress::ProgressKey, 4);
    prefs.SetInt(ParkingTrainingProgress::ProgressKeyV2, 9);
    ParkingTrainingProgress::ClearRequest();
    EXPECT_EQ(ParkingTrainingProgress::CompletedMissions(20), 4);  // a v3 count wins
}

}  // namespace
}  // namespace Tarmavion
