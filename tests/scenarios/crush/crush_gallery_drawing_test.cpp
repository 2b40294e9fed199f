/*
 * Opens the CrushHints page of the UIGallery scene, checks the wording of two hints, then goes
 * through four languages looking for clipped labels. Setting TARMAVION_SHOTS to a folder also
 * saves a picture for each language.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "driver/game_driver.h"
#include "engine/scene/scenes.h"
#include "localization/ui_localization.h"

namespace Tarmavion {
namespace {

using namespace engine;

TEST(CrushGalleryDrawing, TheHintsAreWordedWithoutClippingInEveryLanguage) {
    support::GameDriver game;
    game.Start({.scene = "UIGallery"});
    game.Frames(3);
    game.Tap("Pages/Viewport/Content/CrushHints");
    ASSERT_TRUE(game.AdvanceUntil([] { return Scenes::FindObject("Show Hint"); }, 10.0));
    game.Frames(3);
    // Matches a label's whole text, not a part of it.
    const auto shows = [&](const std::string& text) {
        const std::vector<std::string> texts = game.Texts();
        return std::ranges::find(texts, text) != texts.end();
    };
    // No language has been set yet, so these two checks need the game to start in English.
    EXPECT_TRUE(shows("Dummies down 1/4 · Destroy at least 30%"));
    EXPECT_TRUE(shows("Jump through rings 1/2 · Dummies 1/3 · Destroy 30%+"));
    const char* shots = std::getenv("TARMAVION_SHOTS");
    if (shots) game.StartDrawing();
    for (const char* language : {"English", "Turkish", "Azerbaijan", "Russian"}) {
        QRX::Localization::QrxUiLocalization::SetLanguage(language);
        game.Frames(3);
        EXPECT_THAT(game.ClippedLabels(), testing::IsEmpty()) << language;
        // Without this, a language that failed to switch would pass unnoticed on the English
        // labels.
        if (std::string(language) != "English") {
            EXPECT_FALSE(shows("Dummies down 1/4 · Destroy at least 30%"));
        }
        if (shots) game.Screenshot(std::string(shots) + "/crush_hints_" + language + ".png");
    }
}

}  // namespace
}  // namespace Tarmavion
