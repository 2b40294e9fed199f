/*
 * Looks at the suspension screen from the menu and then at the air suspension panel on the proving
 * ground, in every language and screen shape.
 */
#include <cstdlib>

#include "localization/ui_localization.h"
#include "scenarios/tuning/tuning_test.h"

namespace Tarmavion {
namespace {

using namespace testing;

using SuspensionScreens = TuningTest;

/// Saves a picture of each screen too, when TUNING_SHOTS names a folder.
TEST_F(SuspensionScreens, TheSuspensionAndAirSuspensionFitTheirTextsInEveryLanguage) {
    OpenMenuWithReferenceCar();
    InEveryLanguageAndShape([&](const std::string& shape) {
        OpenTuning();
        game.Tap("Tuning Screen/Categories/Strip/Viewport/Content/Suspension");
        Look("suspension_" + shape);
        game.Tap("Tuning Screen/Suspension Screen/Header/Back");
        game.Tap("Tuning Screen/Categories/Header/Back");
    });
    game.StopDrawing();

    game.Start({.scene = "ProvingGround"});
    game.Advance(1.0);
    game.Tap("Air Suspension");
    // The panel was opened once and stays open, so unlike the walk above, each pass has nothing to
    // open or close.
    InEveryLanguageAndShape([&](const std::string& shape) { Look("air_" + shape); });
}

}  // namespace
}  // namespace Tarmavion
