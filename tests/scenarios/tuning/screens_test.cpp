#include <cstdlib>

#include "localization/ui_localization.h"
#include "scenarios/tuning/tuning_test.h"

namespace Tarmavion {
namespace {

using namespace testing;
using QRX::Localization::QrxUiLocalization;

using TuningScreens = TuningTest;

/// Saves a picture of each screen too, when TUNING_SHOTS names a folder.
TEST_F(TuningScreens, FitTheirTextsInEveryLanguageAndScreenShape) {
    OpenMenuWithReferenceCar();
    Give(20'000);
    const char* folder = std::getenv("TUNING_SHOTS");
    if (folder) game.StartDrawing();
    const auto look = [&](const std::string& what) {
        game.Advance(0.3);
        EXPECT_THAT(game.ClippedLabels(), IsEmpty()) << what;
        if (folder) game.Screenshot(std::string(folder) + "/" + what + ".png");
    };
    for (const char* language : {"English", "Russian", "Turkish", "Azerbaijan"}) {
        for (const auto& [width, height] : {std::pair{1280, 720}, {2400, 1080}, {1024, 768}}) {
            QrxUiLocalization::SetLanguage(language);
            game.Resize(width, height);
            const std::string shape = std::string(language) + "_" + std::to_string(width);
            if (folder) game.Screenshot(std::string(folder) + "/menu_" + shape + ".png");
            OpenTuning();
            look("hub_" + shape);
            game.Tap("Tuning Screen/Categories/Strip/Viewport/Content/Performance");
            look("performance_" + shape);
            game.Tap("Stage 1");
            look("stage1_" + shape);
            game.Tap("Stage 3");
            look("stage3_" + shape);
            game.Tap(OnPerformance("Body/Editor/Tabs/Gearbox"));
            look("gearbox_" + shape);
            game.Tap(OnPerformance("Header/Back"));
            game.Tap("Tuning Screen/Categories/Header/Back");
        }
    }
}

}  // namespace
}  // namespace Tarmavion
