#include <cstdlib>
#include <string>

#include "localization/ui_localization.h"
#include "modes/crush/kit/crush_levels.h"
#include "scenarios/crush/crush_course.h"

namespace Tarmavion {
namespace {

using namespace engine;

class CrushLevelsDrawing : public CrushCourse {
protected:
    /// Drives into the first stack and looks at it flying apart, from behind and from above.
    void LookAtTheFirstHit() {
        DriveRoute(5.2);
        const char* shots = std::getenv("TARMAVION_SHOTS");
        if (!shots) return;
        game.StartDrawing();
        game.Frames(2);
        game.Screenshot(std::string(shots) + "/crush_hit_behind.png");
        game.Tap("Parking Training HUD/Safe Area/Driving/Corner/Camera");
        game.Frames(20);
        game.Screenshot(std::string(shots) + "/crush_hit_top.png");
        game.Tap("Parking Training HUD/Safe Area/Driving/Corner/Camera");
        game.StopDrawing();
    }
};

constexpr const char* Languages[] = {"English", "Turkish", "Azerbaijan", "Russian"};

/// Looks at the screen in every language: nothing cut short, nothing left in English.
void CheckEveryLanguage(support::GameDriver& game, const std::string& shot) {
    const char* shots = std::getenv("TARMAVION_SHOTS");
    if (shots) game.StartDrawing();
    for (const char* language : Languages) {
        QRX::Localization::QrxUiLocalization::SetLanguage(language);
        game.Advance(1.5);  // a result's panel fades in and its stars grow afresh
        EXPECT_THAT(game.ClippedLabels(), testing::IsEmpty()) << language;
        if (std::string(language) != "English") {
            for (const std::string& text : game.Texts()) {
                for (const char* english : {"Level", "Restart", "Destroyed", "Next", "Menu"})
                    EXPECT_EQ(text.find(english), std::string::npos) << language << ": " << text;
            }
        }
        if (shots) game.Screenshot(std::string(shots) + "/" + shot + "_" + language + ".png");
    }
    if (shots) game.StopDrawing();
    QRX::Localization::QrxUiLocalization::SetLanguage("English");
    game.Frames(2);
}

// Each level, driven as a player aiming at its targets would, is won, and its result and the
// next one follow on the result's own button.
TEST_F(CrushLevelsDrawing, EveryLevelCanBeWonWithTheKeyboard) {
    OpenMenu();
    Play(1);
    CheckEveryLanguage(game, "crush_driving");
    const int count = Content::CrushCatalog()->Count();
    for (int level = 0; level < count; ++level) {
        SCOPED_TRACE(level + 1);
        ASSERT_EQ(Mode()->LevelIndex(), level);
        if (level == 0) LookAtTheFirstHit();
        DriveRoute(60.0);
        AwaitResult();
        EXPECT_GE(Mode()->Rating(), 1);
        for (const auto& structure : Level().structures) {
            for (const auto& part : structure->bodies)
                EXPECT_GT(ToLot(part->Position()).y, 0.0f) << part->Owner().Name();
        }
        CheckEveryLanguage(game, "crush_result_" + std::to_string(level + 1));
        if (level + 1 == count) {
            EXPECT_TRUE(game.Sees("Crush levels complete"));
            break;
        }
        game.Tap("Result/Window/Buttons/Next");
        ASSERT_TRUE(game.AdvanceUntil(
            [] { return Mode()->CurrentPhase() == CrushMode::Phase::Running; }, 5.0));
        game.Advance(1.0);
    }
    EXPECT_EQ(Content::CrushCatalog()->CompletedLevels(), count);
}

}  // namespace
}  // namespace Tarmavion
