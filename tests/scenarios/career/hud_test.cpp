/*
 * Calls the career HUD directly and checks its reward toast and its conversation panel over time.
 * Both tests enter as a returning player, then step the clock and read labels, visibility and
 * fade.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "scenarios/career/career_test.h"

namespace Tarmavion::Career {
namespace {

using QRX::Localization::QrxUiLocalization;

TEST_F(CareerTest, TheRewardToastCountsUpToTheBalanceThenLeaves) {
    Enter(ReturningPlayer);
    CareerHud& hud = Hud();
    // The first number is the balance after the reward, so the count begins at 100,000 - 12,345 =
    // 87,655.
    hud.ShowReward(100000, 12345);
    const auto balance = [&] { return hud.rewardBalance->Text(); };
    const auto shown = [&] { return hud.rewardToast->Owner().ActiveSelf(); };
    EXPECT_EQ(hud.rewardGain->Text(), "+12,345");
    EXPECT_EQ(balance(), "87,655");
    // Times add up from here: still counting at 0.4 s, done by 0.85 s, still shown at 3.85 s, gone
    // by 4.15 s.
    game.Advance(0.4);
    EXPECT_NE(balance(), "87,655");
    EXPECT_NE(balance(), "100,000");
    game.Advance(0.45);
    EXPECT_EQ(balance(), "100,000");
    game.Advance(3.0);
    EXPECT_TRUE(shown());
    EXPECT_EQ(balance(), "100,000");
    game.Advance(0.3);
    EXPECT_FALSE(shown());
}

TEST_F(CareerTest, ASpeakerLineSplitsAtTheDotAndASecondPanelDoesNotFadeInAgain) {
    Enter(ReturningPlayer);
    CareerHud& hud = Hud();
    hud.OpenPanel("Title", "Misha · mechanic", "Hello", true);
    EXPECT_EQ(hud.speaker->Text(), "Misha");
    EXPECT_EQ(hud.speakerRole->Text(), "mechanic");
    EXPECT_TRUE(hud.speakerRole->Owner().ActiveSelf());
    game.Advance(0.3);
    ASSERT_EQ(hud.modalFade->alpha, 1.0f);

    hud.OpenPanel("Title", "Misha", "Hello again", true);
    EXPECT_EQ(hud.speaker->Text(), "Misha");
    // With no dot in the name, the role falls back to a stock phrase.
    EXPECT_EQ(hud.speakerRole->Text(), QrxUiLocalization::TranslateKnown("Твой старый друг"));
    // A fade that started over would show an alpha below 1 after a single frame.
    game.Frames(1);
    EXPECT_EQ(hud.modalFade->alpha, 1.0f) << "the panel was already up";

    hud.OpenPanel("Title", "Misha · mechanic", "Not a conversation", false);
    EXPECT_FALSE(hud.speakerRole->Owner().ActiveSelf());
}

}  // namespace
}  // namespace Tarmavion::Career
