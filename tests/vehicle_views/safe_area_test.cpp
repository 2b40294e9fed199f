/*
 * Checks two components that fit UI boxes into the screen's safe area: one rescales the anchors a
 * box was designed with, the other spans a panel over the whole area. The area and screen size are
 * passed in directly, until the last check resizes the screen and lets time run.
 */
#include "vehicle_views/hud/safe_area_layout.h"

#include "engine/input/screen.h"
#include "engine/ui/ui_test.h"

namespace QRX::Multiplayer {
namespace {

using namespace engine;
using SafeAreaTest = ui::UiTest;

TEST_F(SafeAreaTest, TheLayoutSqueezesItsDesignIntoTheSafeAreaAndReadsItAgainWhenItGrows) {
    Screen::Resize(2000, 1000, Rect{0, 0, 2000, 1000});
    ui::Box& wide = ui::AddBox(canvas.Owner(), "Wide");
    wide.SetAnchors({0, 0}, {1, 1});
    ui::Box& corner = ui::AddBox(canvas.Owner(), "Corner");
    corner.SetAnchors({0.5f, 0.5f}, {1, 1});
    auto& layout = canvas.Owner().Add<QrxSafeAreaAnchorLayout>();
    layout.targets = {wide, corner};

    layout.ApplySafeArea(Rect{0, 0, 2000, 1000}, {2000, 1000});
    EXPECT_EQ(wide.AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(corner.AnchorMin(), Vec2(0.5f, 0.5f));

    layout.ApplySafeArea(Rect{100, 0, 1900, 1000}, {2000, 1000});
    EXPECT_NEAR(wide.AnchorMin().x, 0.05f, 1e-6f);
    EXPECT_EQ(wide.AnchorMax(), Vec2(1, 1));
    // The area covers 0.05 to 1 of the width, so the designed 0.5 lands at 0.05 + 0.5 * 0.95 =
    // 0.525.
    EXPECT_NEAR(corner.AnchorMin().x, 0.525f, 1e-6f);

    // The same area again changes nothing, even what was moved meanwhile.
    wide.SetAnchors({0.2f, 0}, {1, 1});
    layout.ApplySafeArea(Rect{100, 0, 1900, 1000}, {2000, 1000});
    EXPECT_EQ(wide.AnchorMin().x, 0.2f);

    // A newcomer has every design read again, from the anchors as they are now.
    ui::Box& late = ui::AddBox(canvas.Owner(), "Late");
    layout.targets.push_back(late);
    layout.ApplySafeArea(Rect{0, 0, 1000, 1000}, {2000, 1000});
    // The area is now the left half. Wide is read again at 0.2 and gives 0.2 * 0.5 = 0.1; corner
    // is read at 0.525 and gives 0.2625. Their first designs would have given 0 and 0.25.
    EXPECT_NEAR(wide.AnchorMin().x, 0.1f, 1e-6f);
    EXPECT_NEAR(corner.AnchorMin().x, 0.2625f, 1e-6f);
    // No share can be worked out of a screen with zero width, so the anchors stay as they are.
    layout.ApplySafeArea(Rect{0, 0, 1000, 1000}, {0, 1000});
    EXPECT_NEAR(wide.AnchorMin().x, 0.1f, 1e-6f);
}

TEST_F(SafeAreaTest, TheFitterCoversTheSafeAreaWithNoOffsetsAndFollowsTheScreen) {
    Screen::Resize(2000, 1000, Rect{0, 0, 2000, 1000});
    ui::Box& panel = ui::AddBox(canvas.Owner(), "Panel");
    panel.SetOffsets({10, 10}, {-10, -10});
    auto& fitter = panel.Owner().Add<QrxSafeAreaFitter>();
    // Adding the fitter is enough to clear the offsets, before Apply is called.
    EXPECT_EQ(panel.OffsetMin(), Vec2(0, 0));
    EXPECT_EQ(panel.OffsetMax(), Vec2(0, 0));

    fitter.Apply(Rect{100, 50, 1800, 900}, {2000, 1000});
    EXPECT_EQ(panel.AnchorMin(), Vec2(0.05f, 0.05f));
    EXPECT_EQ(panel.AnchorMax(), Vec2(0.95f, 0.95f));

    Screen::Resize(2000, 1000, Rect{200, 0, 1800, 1000});
    // Nobody calls Apply here: the fitter has to notice the new area by itself within this time,
    // and 200 of 2000 gives 0.1.
    Advance(0.3);
    EXPECT_EQ(panel.AnchorMin(), Vec2(0.1f, 0.0f));
}

}  // namespace
}  // namespace QRX::Multiplayer
