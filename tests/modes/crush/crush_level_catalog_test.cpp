/*
 * Checks how ratings are kept, added up and shown. They live in the preferences under the level's
 * index, not in the catalog, which supplies the number of levels; hence they are recorded without
 * a catalog at hand. The menu test follows the same ratings on to a label.
 */
#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/text/label.h"
#include "modes/crush/crush_level_catalog.h"
#include "modes/crush/crush_mode_progress.h"
#include "support/world_test.h"

namespace Tarmavion {
namespace {

using namespace engine;

using CrushLevelCatalogTest = support::WorldTest;

TEST_F(CrushLevelCatalogTest, LevelsCountAsCompletedInOrderAndKeepTheirBest) {
    CrushLevelCatalog catalog;
    catalog.levels.resize(4);
    EXPECT_EQ(catalog.CompletedLevels(), 0);
    // Completion stops at the first level without a star: 3, 2, 0, 1 gives two completed levels,
    // although the last has a star. The total still counts it: 3 + 2 + 0 + 1 = 6.
    const int stored[] = {3, 2, 0, 1};
    for (int i = 0; i < 4; ++i) CrushLevelCatalog::RecordRating(i, stored[i]);
    EXPECT_EQ(Prefs().GetInt("Tarmavion.Crush.Rating.v1.0"), 3);
    EXPECT_EQ(catalog.CompletedLevels(), 2);
    EXPECT_EQ(catalog.TotalStars(), 6);

    CrushLevelCatalog::RecordRating(0, 1);  // a worse run keeps the best
    EXPECT_EQ(CrushLevelCatalog::BestRating(0), 3);
    // Written past RecordRating(), so the range of 0 to 3 has to be kept on reading: 9 reads as 3
    // and -4 as 0.
    Prefs().SetInt("Tarmavion.Crush.Rating.v1.1", 9);
    Prefs().SetInt("Tarmavion.Crush.Rating.v1.3", -4);
    EXPECT_EQ(CrushLevelCatalog::BestRating(1), 3);
    EXPECT_EQ(CrushLevelCatalog::BestRating(3), 0);
    EXPECT_EQ(CrushLevelCatalog::BestRating(-1), 0);
    EXPECT_EQ(catalog.Item(4), nullptr);
}

TEST_F(CrushLevelCatalogTest, TheMenuCountsStarsOutOfAllThereAre) {
    auto catalog = std::make_shared<CrushLevelCatalog>();
    catalog->levels.resize(4);
    const int stored[] = {3, 2, 0, 1};
    for (int i = 0; i < 4; ++i) CrushLevelCatalog::RecordRating(i, stored[i]);
    Object& menu = Object::Create("Menu");
    // Kept inactive until the catalog and the label are set, because activation is what writes the
    // count.
    menu.SetActive(false);
    ui::Label& label = menu.Add<ui::Label>();
    CrushModeProgress& progress = menu.Add<CrushModeProgress>();
    progress.catalog = catalog;
    progress.stars = label;
    menu.SetActive(true);
    // Four levels of three stars each make 12.
    EXPECT_EQ(label.Text(), "6 / 12");
}

}  // namespace
}  // namespace Tarmavion
