/*
 * Steps through the how-to-play gallery page, checking that each tap on GOT IT replaces one kind's
 * rules with the next until none are left.
 */
#include "driver/game_driver.h"
#include "modes/free_roam/rules/free_roam_kinds.h"

namespace Tarmavion::FreeRoam {
namespace {

TEST(FreeRoamGallery, ClosingEachKindsRulesOpensTheNext) {
    support::GameDriver game;
    game.Start({.scene = "UIGallery/FreeRoamHowTo"});
    game.Advance(0.3);
    const char* kinds[] = {"SPEED TRAP", "TIME TRIAL", "DESTRUCTION"};
    // The titles are listed in the order the page shows them, and their number must match the
    // game's own list of kinds.
    ASSERT_EQ(std::size(kinds), ChallengeKinds.size());
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        const std::vector<std::string> texts = game.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), kinds[i]), texts.end()) << kinds[i];
        EXPECT_EQ(game.Read("Status"),
                  std::to_string(i + 1) + " / " + std::to_string(std::size(kinds)));
        game.Tap("GOT IT");
        game.Advance(0.3);
    }
    EXPECT_EQ(game.Read("Status"), "How to play ✓");
    EXPECT_FALSE(game.Sees("GOT IT"));
}

}  // namespace
}  // namespace Tarmavion::FreeRoam
