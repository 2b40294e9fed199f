#include <cstdlib>

#include "localization/ui_localization.h"
#include "scenarios/training/parking_school.h"

namespace Tarmavion {
namespace {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

constexpr const char* Languages[] = {"English", "Turkish", "Azerbaijan", "Russian"};
constexpr const char* Hud = "Parking Training HUD/Safe Area/";

class ParkingScreensDrawing : public ParkingSchool {
protected:
    /// In every language and on a narrow screen: nothing cut short, and a picture when asked for.
    void LookInEveryLanguage(const std::string& screen) {
        const char* shots = std::getenv("TARMAVION_SHOTS");
        for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}}) {
            game.Resize(width, height);
            for (const char* language : Languages) {
                QrxUiLocalization::SetLanguage(language);
                game.Advance(0.8);  // the result's stars come in again
                EXPECT_THAT(game.ClippedLabels(), testing::IsEmpty())
                    << screen << " " << language << " " << width;
                if (shots)
                    game.Screenshot(std::string(shots) + "/" + screen + "_" + language + "_" +
                                    std::to_string(width) + ".png");
            }
        }
        game.Resize(1280, 720);
        QrxUiLocalization::SetLanguage("English");
        game.Frames(2);
    }
};

TEST_F(ParkingScreensDrawing, TheDrivingPausedResultAndLevelScreensFitInEveryLanguage) {
    OpenSchool(5);
    Launch(5);
    LookInEveryLanguage("driving");
    // The longest hint, standing in the arrow bay the wrong way round.
    const Object& bay = *Course().bay;
    Car().Rigid().Teleport({bay.Position() + Axis::Up * 0.3f, bay.Rotation() * Euler(0, 180, 0)});
    Car().Rigid().SetVelocity(Vec3(0.0f));
    game.Advance(1.5);
    EXPECT_EQ(Mode()->CurrentPhase(), ParkingTrainingMode::Phase::Running);
    EXPECT_EQ(game.Read(std::string(Hud) + "Driving/Hint Panel/Hint"),
              "Turn around and park with the front of the car facing the arrow.");
    LookInEveryLanguage("wrong_way");
    // The longest reason why a car in the bay does not count: its back past the line.
    Car().Rigid().Teleport(
        {bay.Position() - bay.Forward() * 2.3f + Axis::Up * 0.3f, bay.Rotation()});
    Car().Rigid().SetVelocity(Vec3(0.0f));
    game.Advance(1.5);
    EXPECT_EQ(game.Read(std::string(Hud) + "Driving/Hint Panel/Hint"), "Not inside the lines");
    LookInEveryLanguage("over_line");

    game.Tap(std::string(Hud) + "Driving/Corner/Pause");
    game.Frames(2);
    LookInEveryLanguage("paused");
    game.Tap(std::string(Hud) + "Pause/Window/Resume");

    Car().Rigid().Teleport({bay.Position() + Axis::Up * 0.3f, bay.Rotation()});
    Car().Rigid().SetVelocity(Vec3(0.0f));
    ASSERT_TRUE(HoldStill());
    game.Advance(1.0);
    LookInEveryLanguage("result");
    game.Tap(std::string(Hud) + "Result/Window/Buttons/Levels");
    game.Frames(2);
    LookInEveryLanguage("levels");
}

}  // namespace
}  // namespace Tarmavion
