#include <cstdlib>

#include "localization/ui_localization.h"
#include "scenarios/tuning/tuning_test.h"

namespace Tarmavion {
namespace {

using namespace testing;
using QRX::Localization::QrxUiLocalization;

using TuningScreensDrawing = TuningTest;

TEST_F(TuningScreensDrawing, Look) {
    OpenMenuWithReferenceCar();
    Give(20'000);
    const char* folder = std::getenv("TUNING_SHOTS");
    if (!folder) GTEST_SKIP();
    for (const char* language : {"English", "Russian", "Turkish", "Azerbaijan"}) {
        QrxUiLocalization::SetLanguage(language);
        game.Frames(2);
        game.Screenshot(std::string(folder) + "/menu_" + language + ".png");
        OpenTuning();
        game.Advance(0.5);
        game.Screenshot(std::string(folder) + "/hub_" + language + ".png");
        game.Tap("Tuning Screen/Categories/Strip/Viewport/Content/Performance");
        game.Advance(0.5);
        game.Screenshot(std::string(folder) + "/performance_" + language + ".png");
        game.Tap("Stage 1");
        game.Advance(0.3);
        game.Screenshot(std::string(folder) + "/stage1_" + language + ".png");
        game.Tap("Stage 3");
        game.Advance(0.3);
        game.Screenshot(std::string(folder) + "/stage3_" + language + ".png");
        game.Tap("Tuning Screen/Performance Screen/Body/Editor/Tabs/Gearbox");
        game.Advance(0.5);
        game.Screenshot(std::string(folder) + "/gearbox_" + language + ".png");
        game.Tap("Tuning Screen/Performance Screen/Header/Back");
        game.Tap("Tuning Screen/Categories/Header/Back");
        game.Frames(2);
    }
}

}  // namespace
}  // namespace Tarmavion
