/*
 * Takes the menu, the tuning hub and the performance pages through every language and screen
 * shape, looking at each tuning screen on the way.
 */
#include <cstdlib>

#include "localization/ui_localization.h"
#include "scenarios/tuning/tuning_test.h"

namespace Tarmavion {
namespace {

using namespace testing;

using TuningScreens = TuningTest;

/// Saves a picture of each screen too, when TUNING_SHOTS names a folder.
TEST_F(TuningScreens, FitTheirTextsInEveryLanguageAndScreenShape) {
    OpenMenuWithReferenceCar();
    Give(20'000);
    // This runs once per language and shape, so it must end where it began: the two Back taps
    // return to the menu for the next pass. The shape in each name keeps the passes apart.
    InEveryLanguageAndShape([&](const std::string& shape) {
        // The folder is null when no pictures are wanted, and a string must not be built from a
        // null pointer.
        if (shots) game.Screenshot(std::string(shots) + "/menu_" + shape + ".png");
        OpenTuning();
        Look("hub_" + shape);
        game.Tap("Tuning Screen/Categories/Strip/Viewport/Content/Performance");
        Look("performance_" + shape);
        game.Tap("Stage 1");
        Look("stage1_" + shape);
        game.Tap("Stage 3");
        Look("stage3_" + shape);
        game.Tap(OnPerformance("Body/Editor/Tabs/Gearbox"));
        Look("gearbox_" + shape);
        game.Tap(OnPerformance("Header/Back"));
        game.Tap("Tuning Screen/Categories/Header/Back");
    });
}

}  // namespace
}  // namespace Tarmavion
