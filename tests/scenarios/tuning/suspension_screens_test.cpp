#include <cstdlib>

#include "localization/ui_localization.h"
#include "scenarios/tuning/tuning_test.h"

namespace Tarmavion {
namespace {

using namespace testing;
using QRX::Localization::QrxUiLocalization;

using SuspensionScreens = TuningTest;

/// Saves a picture of each screen too, when TUNING_SHOTS names a folder.
TEST_F(SuspensionScreens, TheSuspensionAndAirSuspensionFitTheirTextsInEveryLanguage) {
    OpenMenuWithReferenceCar();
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
            OpenTuning();
            game.Tap("Tuning Screen/Categories/Strip/Viewport/Content/Suspension");
            look("suspension_" + shape);
            game.Tap("Tuning Screen/Suspension Screen/Header/Back");
            game.Tap("Tuning Screen/Categories/Header/Back");
        }
    }
    game.StopDrawing();

    game.Start({.scene = "ProvingGround"});
    if (folder) game.StartDrawing();
    game.Advance(1.0);
    game.Tap("Air Suspension");
    for (const char* language : {"English", "Russian", "Turkish", "Azerbaijan"}) {
        for (const auto& [width, height] : {std::pair{1280, 720}, {2400, 1080}, {1024, 768}}) {
            QrxUiLocalization::SetLanguage(language);
            game.Resize(width, height);
            look("air_" + std::string(language) + "_" + std::to_string(width));
        }
    }
}

}  // namespace
}  // namespace Tarmavion
