/*
 * Plays the opening job from an empty save: resume it, drive off, brake to a halt and collect the
 * reward. The first test follows the steps in the record through to the pay and the garage
 * suggestion. The second stops at the first two steps and compares the wording of the objective
 * with what the HUD shows, in four languages.
 */
#include "engine/core/text.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "scenarios/career/career_test.h"

namespace Tarmavion::Career {
namespace {

using namespace engine;

TEST_F(CareerTest, ANewPlayerIsGivenAFirstDriveAndFiftyThousandCoins) {
    // No `prepare` is given, so the save has no finished opening and the job waits in a suspended
    // state.
    Enter();
    ASSERT_TRUE(Record().suspended);
    const std::int64_t before = Coins();
    const std::int64_t xpBefore = Progression::PlayerProgression::Xp();

    game.Tap("Driving Jobs");
    game.Advance(0.3);
    EXPECT_TRUE(Shows("JOBS"));
    EXPECT_TRUE(Shows("Resume job"));
    EXPECT_TRUE(Shows("Pause job"));
    EXPECT_TRUE(Shows("Menu / Multiplayer"));

    game.Tap("Resume job");
    game.Advance(0.3);
    game.Tap("Let's go");
    game.Advance(0.5);
    ASSERT_EQ(Record().stepId, "depart");
    // The time limits turn a step that does not come into a failure instead of an endless wait.
    // The car must drive far enough for "stop", then come nearly to rest for "ready".
    ASSERT_TRUE(game.HoldUntil(
        Key::W, [] { return Record().stepId == "stop"; }, 15.0));
    ASSERT_TRUE(game.HoldUntil(
        Key::S, [] { return Speed() < 0.5f; }, 10.0));
    ASSERT_TRUE(game.AdvanceUntil([] { return Record().stepId == "ready"; }, 3.0));
    game.Advance(0.3);
    game.Tap("Hit the streets");
    game.Advance(0.3);

    EXPECT_EQ(Coins(), before + 50'000);
    EXPECT_TRUE(Shows("+50,000"));
    EXPECT_EQ(Progression::PlayerProgression::Xp(), xpBefore + 60);
    EXPECT_EQ(Receipts(), 1);
    EXPECT_TRUE(Record().openingCompleted);
    EXPECT_EQ(Record().stepId, "");
    EXPECT_TRUE(Hud().GarageSuggestionVisible());
    // With the 0.3 s above, the suggestion still shows at 119.3 s and is gone at 121.3 s, which
    // puts its end at about two minutes.
    game.Advance(119.0);
    EXPECT_TRUE(Hud().GarageSuggestionVisible());
    game.Advance(2.0);
    EXPECT_FALSE(Hud().GarageSuggestionVisible());
}

/// Whether the objective sends the player after a marker, in any of the four languages.
bool SpeaksOfAMarker(std::string text) {
    // Lower case lets a word at the start of a sentence match. The search is for parts of words,
    // so endings such as the one in "markers" do not matter.
    text = engine::ToLower(text);
    for (const char* word : {"marker", "işaret", "nişan", "метк"}) {
        if (text.find(word) != std::string::npos) return true;
    }
    return false;
}

TEST_F(CareerTest, NoStepOfTheFirstDriveSpeaksOfAMarkerItDoesNotShow) {
    Enter();
    game.Tap("Driving Jobs");
    game.Advance(0.3);
    game.Tap("Resume job");
    game.Advance(0.3);
    game.Tap("Let's go");
    game.Advance(0.5);
    // Goes through the languages on the current step, waiting after each change for the objective
    // to be written anew, and puts English back at the end.
    const auto check = [&] {
        for (const char* language : {"English", "Turkish", "Azerbaijan", "Russian"}) {
            QRX::Localization::QrxUiLocalization::SetLanguage(language);
            game.Advance(0.3);
            const std::string objective = Hud().objective->Text();
            // A step with a waypoint on screen may speak of a marker, so its text is not tested.
            if (!Hud().WaypointShown()) {
                EXPECT_FALSE(SpeaksOfAMarker(objective)) << Record().stepId << ": " << objective;
            }
        }
        QRX::Localization::QrxUiLocalization::SetLanguage("English");
        game.Advance(0.3);
    };
    ASSERT_EQ(Record().stepId, "depart");
    check();
    ASSERT_TRUE(game.HoldUntil(
        Key::W, [] { return Record().stepId == "stop"; }, 15.0));
    check();
}

}  // namespace
}  // namespace Tarmavion::Career
