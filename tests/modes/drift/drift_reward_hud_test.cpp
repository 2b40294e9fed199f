/*
 * Covers the number formatting and the reward capsule that uses it. The capsule is driven by two
 * calls, ShowDrift while a chain runs and ShowBanked when it ends, and the tests read its mode,
 * label texts and colours back. Banking also starts a timed fade, which simulated time then
 * carries to its end or a new chain cancels.
 */
#include "modes/drift/drift_reward_hud.h"

#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text/label.h"
#include "modes/drift/drift_hud_ring.h"
#include "modes/drift/grouped_digits.h"
#include "support/world_test.h"

namespace Tarmavion::Drifting {
namespace {

using namespace engine;

TEST(GroupedDigitsTest, GroupsThreesFromTheRight) {
    GroupedDigits<24> digits;
    EXPECT_EQ(digits.Write(1230, '+'), "+1 230");
    EXPECT_EQ(digits.Write(1234567), "1 234 567");
    EXPECT_EQ(digits.Write(0), "0");
    // Negative amounts are shown as zero, and the sign asked for is still written.
    EXPECT_EQ(digits.Write(-5, '+'), "+0");
    GroupedDigits<32> wide;
    // The largest value takes 19 digits and 6 spaces, 25 characters, which is more than the
    // smaller buffer's 24.
    EXPECT_EQ(wide.Write(9223372036854775807), "9 223 372 036 854 775 807");
}

/// A capsule laid out in code from its three editor labels.
class DriftRewardHudTest : public support::WorldTest {
protected:
    DriftRewardHudTest() {
        Object& root = Object::Create("Hud");
        root.Add<ui::Canvas>();
        Object& panel = ui::AddBox(root, "Panel").Owner();
        // The component lives outside the panel, so hiding the panel does not switch off the
        // object that has to show it again.
        Object& host = Object::Create("Capsule Host");
        hud = &host.Add<DriftRewardHud>();
        hud->panel = panel.Add<ui::CanvasGroup>();
        hud->title = ui::AddBox(panel, "Title").Owner().Add<ui::Label>();
        hud->amount = ui::AddBox(panel, "Amount").Owner().Add<ui::Label>();
        // The multiplier and check parts are not wired here although the tests read them; the
        // capsule supplies them itself.
        Frames();
    }

    DriftRewardHud* hud;
};

TEST_F(DriftRewardHudTest, ShowsTheChainRoundedWithItsMultiplier) {
    // Nine coins round down to zero tens, so there is nothing to show yet.
    hud->ShowDrift(9, 10, 1.0f);
    EXPECT_EQ(hud->CurrentMode(), DriftRewardHud::Mode::Hidden);

    hud->ShowDrift(1234, 5, 1.0f);
    EXPECT_EQ(hud->CurrentMode(), DriftRewardHud::Mode::Drift);
    EXPECT_EQ(hud->amount->Text(), "+1 230");
    EXPECT_EQ(hud->multiplier->Text(), "<size=70%>\u00D7</size>1.0");
    EXPECT_EQ(hud->title->Text(), "DRIFT");

    // The multiplier reads 3.0 at 31 and takes its own colour there.
    hud->ShowDrift(1234, 31, 1.0f);
    EXPECT_EQ(hud->multiplier->Text(), "<size=70%>\u00D7</size>3.0");
    EXPECT_EQ(hud->multiplier->color, DriftRewardHud::Maxed);
}

TEST_F(DriftRewardHudTest, ACrashShowsARedMarkAndTheCapsuleFadesAfterABank) {
    hud->ShowDrift(500, 14, 1.0f);
    hud->ShowBanked(500, 1000, true);
    EXPECT_EQ(hud->CurrentMode(), DriftRewardHud::Mode::Interrupted);
    EXPECT_EQ(hud->multiplier->Text(), "!");
    EXPECT_EQ(hud->multiplier->color, DriftRewardHud::Broken);
    EXPECT_EQ(hud->title->Text(), "DRIFT INTERRUPTED");

    hud->ShowBanked(300, 1300, false);
    EXPECT_EQ(hud->title->Text(), "DRIFT REWARD");
    EXPECT_TRUE(hud->check->ActiveSelf());
    Advance(2.0);
    hud->ShowDrift(100, 12, 1.0f);  // a new chain cancels the fade
    // By now 3.5 seconds have passed since the bank. The end of this test shows that 3.2 are
    // enough to hide the panel, so it is visible only because the new chain cancelled the fade.
    Advance(1.5);
    EXPECT_TRUE(hud->panel->Owner().ActiveSelf());

    hud->ShowBanked(300, 1600, false);
    Advance(3.2);
    EXPECT_EQ(hud->CurrentMode(), DriftRewardHud::Mode::Hidden);
    EXPECT_FALSE(hud->panel->Owner().ActiveSelf());
}

}  // namespace
}  // namespace Tarmavion::Drifting
