#include "driver/game_driver.h"

namespace Tarmavion::FreeRoam {
namespace {

TEST(FreeRoamGallery, ClosingEachKindsRulesOpensTheNext) {
    support::GameDriver game;
    game.Start({.scene = "UIGallery/FreeRoamHowTo"});
    game.Advance(0.3);
    for (const char* kind : {"SPEED TRAP", "TIME TRIAL", "DESTRUCTION"}) {
        const std::vector<std::string> texts = game.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), kind), texts.end()) << kind;
        game.Tap("GOT IT");
        game.Advance(0.3);
    }
    EXPECT_EQ(game.Read("Status"), "How to play ✓");
    EXPECT_FALSE(game.Sees("GOT IT"));
}

}  // namespace
}  // namespace Tarmavion::FreeRoam
