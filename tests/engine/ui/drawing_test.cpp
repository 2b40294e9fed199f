/*
 * Draws a canvas, reads the screen back and compares single pixels with the expected colours, so
 * that masks, fills, outlines and letters are checked as they really appear. Points are chosen
 * just inside and just outside an edge, and y grows upwards. The last test looks at the collected
 * overlay batches instead of pixels, to see how much is merged and when.
 */
#include "support/drawing_test.h"

#include "engine/render/camera.h"
#include "engine/render/overlay.h"
#include "engine/render/texture.h"
#include "engine/ui/graphics/sprite.h"
#include "engine/ui/text/world_label.h"
#include "ui_test.h"

namespace engine::ui {
namespace {

class UiDrawing : public WithCanvas<support::DrawingTest> {
protected:
    /// Each point is a bright channel of the screen, such as 'r', or '.' for a dark one.
    std::string ColorsAt(std::initializer_list<Vec2> points) {
        // The frame draws whatever the test has just changed; without it the picture read back
        // would be the former one.
        Frames();
        const TexturePtr screen = graphics.ReadScreen();
        std::string colors;
        for (const Vec2& point : points) {
            const Color color = screen->GetPixel(ToInt(point.x), ToInt(point.y));
            // Red is tested first, so white would read as 'r' too. A half-covered edge pixel stays
            // under 0.9 and counts as dark.
            colors += color.r > 0.9f ? 'r' : color.g > 0.9f ? 'g' : color.b > 0.9f ? 'b' : '.';
        }
        return colors;
    }
    Image& Red(const Component& parent, const Rect& rect) {
        auto& image = Put<Image>(parent, rect);
        image.color = Colors::Red;
        return image;
    }
};

TEST_F(UiDrawing, MasksCutSquareRoundAndNested) {
    auto& outer = Put<Mask>(canvas, {20, 20, 100, 100});
    Image& image = Red(outer, {-20, -20, 300, 160});
    // The mask covers pixels 20 to 119 both ways and the image sticks out on all sides, so 19 and
    // 120 are the first pixels cut off.
    EXPECT_EQ(ColorsAt({{20, 20}, {119, 119}, {19, 70}, {120, 70}, {70, 120}}), "rr...");
    outer.cornerRadius = Mask::Round;
    // The mask is now a circle of radius 50 around (70, 70). The point (22, 70) is 48 away and
    // stays, while (25, 25) is about 64 away and goes.
    EXPECT_EQ(ColorsAt({{70, 70}, {22, 70}, {25, 25}, {114, 114}}), "rr..");

    // The inner mask starts at x 70, so it cuts (60, 70). The last two points lie inside it but
    // outside the round outer one: both masks must apply.
    image.Owner().SetParent(&Put<Mask>(outer, {50, 0, 200, 100}).Owner());
    EXPECT_EQ(ColorsAt({{60, 70}, {80, 70}, {114, 114}, {150, 70}}), ".r..");
}

TEST_F(UiDrawing, ImagesFillSliceAndOutline) {
    Image& image = Red(canvas, {20, 20, 100, 100});
    // The quarters run clockwise from the upper right, so a radial fill of 0.75 leaves the upper
    // left dark.
    const auto quarters = [&] { return ColorsAt({{90, 90}, {90, 50}, {50, 50}, {50, 90}}); };
    image.fill = ImageFill::Radial;
    image.fillAmount = 0.75f;
    EXPECT_EQ(quarters(), "rrr.");
    image.fill = ImageFill::Vertical;
    image.fillAmount = 0.5f;
    EXPECT_EQ(quarters(), ".rr.");
    image.fillFromEnd = true;
    EXPECT_EQ(quarters(), "r..r");

    const auto frame = std::make_shared<Texture>(12, 12);
    frame->Fill(Colors::Green);
    for (int i = 0; i < 16; ++i) frame->SetPixel(4 + i % 4, 4 + i / 4, Colors::Blue);
    frame->filter = TextureFilter::Point;
    auto& sliced = Put<Image>(canvas, {150, 20, 120, 120});
    // With a border of 4 the green edge keeps its width and x 156 is already blue. Plainly
    // stretched from 12 to 120, the edge would be 40 wide and that point green.
    sliced.sprite = Sprite::FromTexture(frame, 4);
    sliced.sliced = true;
    EXPECT_EQ(ColorsAt({{149, 80}, {152, 80}, {156, 80}}), ".gb");
    image.Owner().Add<Outline>().color = Colors::Green;
    // At y 90 the image is still drawn, as its vertical fill now covers the upper half alone.
    EXPECT_EQ(ColorsAt({{17, 90}, {19, 90}, {21, 90}}), ".gr");
}

TEST_F(UiDrawing, TextReadsTheRightWayOnTheScreenAndInTheWorld) {
    const auto showL = [](Label& label, float size) {
        label.SetText("L");
        label.font = FontFace::Heavy;
        label.fontSize = size;
        label.color = Colors::Red;
        label.align = Anchor::Center;
    };
    // Upper left, lower left, lower right, upper right: an L leaves just the last one dark, and a
    // mirrored or upturned one would leave another.
    const auto corners = [&] { return ColorsAt({{145, 115}, {145, 60}, {178, 60}, {178, 115}}); };
    auto& flat = Put<Label>(canvas, {0, 0, 320, 180});
    showL(flat, 100);
    EXPECT_EQ(corners(), "rrr.");

    flat.SetEnabled(false);
    Object::Create("Eye").Add<Camera>().fieldOfView = 90;
    // At distance 0.9 a view of 90 degrees spans 1.8 units, or 100 pixels each on a height of 180.
    // The letter thus falls where the flat one stood, and the same points serve.
    showL(Object::Create("Signs").AddChild("Sign", {0, 0, 0.9f}).Add<WorldLabel>(), 10);
    EXPECT_EQ(corners(), "rrr.");
}

TEST_F(UiDrawing, ACanvasIsOneCallAndIsMergedAgainOnlyWhenItChanges) {
    const SpritePtr dot = Sprite::FromDrawing(Drawing().Disc({12, 12}, 10));
    Label* label = nullptr;
    for (float x = 0; x < 300; x += 10) {
        Red(canvas, {x, 0, 8, 50}).cornerRadius = 4;
        Red(canvas, {x, 60, 8, 8}).sprite = dot;
        (label = &Put<Label>(canvas, {x, 80, 8, 50}))->SetText("a");
    }
    // A stale mesh is one that has been merged again since the last frame drew it. The 90 graphics
    // must all share one batch.
    const auto staleAfterCollecting = [] {
        std::vector<OverlayBatch> batches;
        Overlay::Collect().Raise(batches);
        EXPECT_EQ(batches.size(), 1u);
        return batches.at(0).mesh->gpu.stale;
    };
    Frames();
    // Setting the same text again must not count as a change, whereas the new colour below must.
    label->SetText("a");
    EXPECT_FALSE(staleAfterCollecting());
    label->color = Colors::Green;
    EXPECT_TRUE(staleAfterCollecting());
}

}  // namespace
}  // namespace engine::ui
