/*
 * Lays out boxes, rows, columns and grids and compares the rectangles they end up covering on the
 * screen. Rectangles are given as x, y, width and height with y growing upwards. Some tests
 * rebuild the layout by hand and others let a frame do it, so both ways are covered.
 */
#include "engine/ui/layout/layout.h"

#include "engine/input/screen.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text/label.h"
#include "ui_test.h"

namespace engine::ui {
namespace {

using Boxes = UiTest;

TEST_F(Boxes, FollowTheScreenAndItsSafeArea) {
    canvas.scaling = CanvasScaling::Expand;
    auto& safe = AddChild<SafeArea>(canvas.Owner(), "Safe");
    safe.GetBox().SetOffsets({}, {});
    auto& corner = AddChild<Image>(safe.Owner(), "Corner");
    corner.GetBox().Place(Anchor::TopRight, {-30, -30}, {300, 150});
    int resizes = 0;
    safe.GetBox().resized.Connect([&] { ++resizes; });
    Frames(2);
    // The canvas scale is 2/3 here: the margin of 30 becomes 20 and the size 200 by 100, so the
    // right edge is at 1280 - 20 = 1260 and the top at 700.
    EXPECT_TRUE(Covers(corner, {1060, 600, 200, 100}));

    // At this size the scale is 1 and the safe area ends at x 2300, so the corner starts at 2300 -
    // 30 - 300 = 1970. The screen's own edge would give 2070.
    Screen::Resize(2400, 1080, Rect{100, 0, 2200, 1080});
    Frames(2);
    EXPECT_TRUE(Covers(corner, {1970, 900, 300, 150}));
    EXPECT_EQ(resizes, 2);
}

TEST_F(Boxes, StayWhereTheirObjectIsPutAndKeepTheirAnchorsUnderANewParent) {
    auto& panel = Put<Image>(canvas, {100, 100, 400, 200});
    auto& marker = Put<Image>(panel, {10, 10, 20, 20});
    marker.Owner().SetPosition({300, 200, 0});
    Frames();
    EXPECT_TRUE(Covers(marker, {300, 200, 20, 20}));
    // The position was set in world terms, so the panel's origin of (100, 100) is taken off to get
    // the anchored one.
    EXPECT_EQ(marker.GetBox().AnchoredPosition(), Vec2(200, 100));

    marker.Owner().SetParent(&canvas.Owner(), Keep::WorldPose);
    Frames();
    EXPECT_TRUE(Covers(marker, {300, 200, 20, 20}));
    // Under the canvas the local position had become (300, 200). Kept as it is, it counts from the
    // panel's origin again and leads to (400, 300).
    marker.Owner().SetParent(&panel.Owner(), Keep::LocalPose);
    Frames();
    EXPECT_TRUE(Covers(marker, {400, 300, 20, 20}));
}

TEST_F(Boxes, ACanvasCoversTheScreenWhateverItHangsFrom) {
    Object& car = Object::Create("Car");
    car.SetWorldPose({{5, 6, 7}, Euler(10, 70, 0)});
    car.SetLocalScale(Vec3(2.0f));
    EXPECT_TRUE(Covers(car.AddChild("Hud").Add<Canvas>(), {0, 0, 1280, 720}));
}

using Layouts = UiTest;

TEST_F(Layouts, ARowSharesWhatIsLeftAndClosesGaps) {
    auto& row = Put<StackLayout>(canvas, {0, 0, 440, 100});
    row.orientation = Orientation::Horizontal;
    row.padding = 10;
    row.spacing = 10;
    row.align = Anchor::Left;
    auto& fixed = Put<LayoutSize>(row, {});
    fixed.preferred = {100, 40};
    auto& one = Put<LayoutSize>(row, {});
    auto& two = Put<LayoutSize>(row, {0, 0, 900, 10});
    one.flexible.x = 1;
    two.flexible.x = 2;
    // Padding and two gaps leave 400 of the 440, and the fixed child takes 100. The other 300 are
    // shared 1 to 2, as 100 and 200; the width of 900 that the last child came with plays no part.
    RebuildLayout(row.GetBox());
    EXPECT_TRUE(Covers(fixed, {10, 30, 100, 40}));
    EXPECT_TRUE(Covers(one, {120, 10, 100, 80}));
    EXPECT_TRUE(Covers(two, {230, 10, 200, 80}));

    one.Owner().SetActive(false);
    fixed.Owner().SetSiblingIndex(2);
    Frames();
    // Without the inactive child there is one gap, which leaves 420 - 10 - 100 = 310.
    EXPECT_TRUE(Covers(two, {10, 10, 310, 80}));
    EXPECT_TRUE(Covers(fixed, {330, 30, 100, 40}));
}

TEST_F(Layouts, AColumnGrowsWithItsWrappedTextInOnePass) {
    auto& column = Put<StackLayout>(canvas, {0, 0, 200, 0});
    column.Owner().Add<LayoutSize>().fitHeight = true;
    auto& label = Put<Label>(column, {});
    label.SetText("word");
    const float line = PreferredSize(column.GetBox()).y;
    EXPECT_NEAR(line, label.fontSize * 1.2f, 1.0f);

    // Each word needs a line of its own at a width of 200. A single rebuild must settle the width
    // before it asks for the height, or the column would not come out three lines high.
    label.SetText("something something something");
    RebuildLayout(column.GetBox());
    EXPECT_NEAR(column.GetBox().Height(), 3 * line, 0.01f);
}

TEST_F(Layouts, AGridTakesAsManyColumnsAsFit) {
    auto& grid = Put<GridLayout>(canvas, {0, 0, 320, 300});
    grid.spacing = Vec2(10.0f);
    Image* last = nullptr;
    for (int i = 0; i < 5; ++i) last = &Put<Image>(grid, {});
    // Three cells of 100 and two gaps of 10 fill the 320 exactly. Five cells make two rows, 210
    // high, and the last stands second in the lower row, at y 300 - 210 = 90.
    EXPECT_EQ(PreferredSize(grid.GetBox()).y, 210);
    EXPECT_TRUE(Covers(*last, {110, 90, 100, 100}));
}

}  // namespace
}  // namespace engine::ui
