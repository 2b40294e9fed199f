/*
 * Wires a HUD component to bare labels and images, steps the test world's clock with Advance, then
 * reads back text, alpha and star colours. Gains arrive through ShowGain and pile up in one toast
 * until it has faded. ShowResult starts a timed reveal, so its checks depend on the total time
 * advanced since that call.
 */
#include "modes/free_roam/free_roam_hud.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "support/world_test.h"

namespace Tarmavion::FreeRoam {
namespace {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

/// The HUD's toast and result reveal, on bare labels and images.
class FreeRoamHudTest : public support::WorldTest {
protected:
    FreeRoamHudTest() {
        Object& root = Object::Create("HUD");
        hud = &root.AddWith<FreeRoamHud>([&](FreeRoamHud& h) {
            h.gain = root.AddChild("Gain").Add<ui::CanvasGroup>();
            h.gainLabel = root.AddChild("Gain Text").Add<ui::Label>();
            h.result = root.AddChild("Result");
            h.resultReward = h.result->AddChild("Reward").Add<ui::Label>();
            for (int i = 0; i < 3; ++i)
                h.resultStars.emplace_back(h.result->AddChild("Star").Add<ui::Image>());
            h.howTo = root.AddChild("How To");
            for (int i = 0; i < 3; ++i)
                h.howToRules.emplace_back(h.howTo->AddChild("Rule").Add<ui::Label>());
        });
    }
    std::string Gain() const { return hud->gainLabel->Text(); }
    // A star counts as lit when its colour equals starOn; the comparison adds 0 or 1 to the sum.
    int Lit() const {
        int lit = 0;
        for (const Ref<ui::Image>& star : hud->resultStars) lit += star->color == hud->starOn;
        return lit;
    }

    FreeRoamHud* hud = nullptr;
};

TEST_F(FreeRoamHudTest, GainsCloseTogetherAddUpUnderTheFirstCaption) {
    const std::string coin = std::string(QrxUiLocalization::CurrencyIcon) + " ";
    hud->ShowGain(10, 0, "Jump 1.2 s");
    Advance(1.0);
    // This comes 1.0 s after the first gain, inside the hold, so 10 + 10 gives 20 XP and 0 + 250
    // gives 250 coins. The empty caption does not wipe the earlier one.
    hud->ShowGain(10, 250, {});
    EXPECT_EQ(Gain(), "Jump 1.2 s   +" + coin + "250   <color=#FFAD0F>+20 XP</color>");
    EXPECT_FLOAT_EQ(hud->gain->alpha, 1.0f);
    // Held for 1.6 s after the last gain, then faded; a gain after that starts afresh.
    Advance(2.0);
    EXPECT_FLOAT_EQ(hud->gain->alpha, 0.0f);
    // The total restarts at 5 instead of reaching 25, and with zero coins the coin part is left
    // out.
    hud->ShowGain(5, 0, {});
    EXPECT_EQ(Gain(), "<color=#FFAD0F>+5 XP</color>");
}

TEST_F(FreeRoamHudTest, TheResultRevealsEarnedStarsThenCountsTheRewardUp) {
    hud->ShowResult("Challenge complete", "Boulevard Blitz", 2, "Total 440 km/h", 3000, 50, true);
    EXPECT_EQ(hud->resultReward->Text(), FreeRoamHud::RewardText(0, 0, true, true));
    EXPECT_EQ(Lit(), 0);
    // Checks fall at 0.3 s, 0.8 s and 2.3 s after ShowResult. The last still finds two stars,
    // because only two were earned.
    Advance(0.3);
    EXPECT_EQ(Lit(), 1);
    Advance(0.5);
    EXPECT_EQ(Lit(), 2);
    Advance(1.5);
    EXPECT_EQ(Lit(), 2);
    EXPECT_EQ(hud->resultReward->Text(), FreeRoamHud::RewardText(3000, 50, true, true));
    EXPECT_EQ(FreeRoamHud::RewardText(1500, 50, true, true),
              "+" + std::string(QrxUiLocalization::CurrencyIcon) + " 1\u2009500   +50 XP");

    // With neither coins nor XP the label's object is switched off, so no zero reward is shown.
    hud->ShowResult("Challenge failed", "Boulevard Blitz", 0, "Time is up", 0, 0, true);
    EXPECT_FALSE(hud->resultReward->Owner().ActiveSelf());
}

TEST_F(FreeRoamHudTest, AShortRuleListLeavesTheLastRuleEmpty) {
    // Old text goes in first; otherwise an untouched label would pass as a cleared one.
    hud->howToRules[2]->SetText("old");
    hud->ShowHowTo(nullptr, Colors::White, "SPEED TRAP", "How to play", {"one", "two"});
    EXPECT_TRUE(hud->HowToVisible());
    EXPECT_EQ(hud->howToRules[1]->Text(), "two");
    EXPECT_EQ(hud->howToRules[2]->Text(), "");
}

}  // namespace
}  // namespace Tarmavion::FreeRoam
