/*
 * Checks text from tags and characters through line breaking and fitting to the finished geometry,
 * the shared atlas and labels in the world. Most tests share one label of 200 by 40, change its
 * text or fields and read the plain text, the text block or the mesh, which must follow each
 * change without a frame in between. Expected widths are measured with the same label rather than
 * written down, so they do not depend on the exact shapes of the font.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/render/warm_up.h"
#include "engine/ui/graphics/atlas.h"
#include "engine/ui/graphics/sprite.h"
#include "engine/ui/text/text_bitmap.h"
#include "engine/ui/text/text_block.h"
#include "engine/ui/text/world_label.h"
#include "ui_test.h"

namespace engine::ui {
namespace {

class Text : public UiTest {
protected:
    // This replaces the label's text and uses its present font size. Two measurements can stand in
    // one expectation because each returns a plain number.
    float WidthOf(std::string_view text) {
        label.SetText(text);
        return label.PreferredWidth();
    }

    Label& label = Put<Label>(canvas, {0, 0, 200, 40});
};

TEST_F(Text, TagsAreObeyedAndWhatIsBrokenShowsAsItIs) {
    // Known tags vanish and an unknown sprite shows nothing, while malformed tags stay as text.
    // Broken UTF-8 turns into replacement characters without swallowing the "(" that follows a
    // cut-off sequence. Each case keeps something visible, as the mesh must not be empty.
    const std::pair<const char*, const char*> cases[] = {
        {"<b>a</b><color=#F00>b</color><size=70%>c</size><nobr>d</nobr>", "abcd"},
        {R"(5<sprite="Currency" name="unknown" tint=1>)", "5"},
        {"</b></color></size>a<b>", "a"},
        {"1 < 2 > 0 <i>", "1 < 2 > 0 <i>"},
        {"<<b>a<b", "<a<b"},
        {"<color=red?><size=-4><size=nan><size=>", "<color=red?><size=-4><size=nan><size=>"},
        {"a\xC3(\xF0\x9F\x01", "a\uFFFD(\uFFFD\uFFFD"},
        {"漢 🚗", "漢 🚗"},
    };
    for (const auto& [text, shown] : cases) {
        label.SetText(text);
        EXPECT_EQ(label.PlainText(), shown);
        EXPECT_FALSE(label.CurrentMesh().indices.empty()) << text;
    }
    label.richText = false;
    label.SetText("<b>a</b>");
    EXPECT_EQ(label.PlainText(), "<b>a</b>");
}

TEST_F(Text, TagsChangeWeightSizeAndColour) {
    RegisterTextSprite("Set", "dot", Sprite::FromDrawing(Drawing().Disc({12, 12}, 10)));
    EXPECT_GT(WidthOf("<b>coins</b>"), WidthOf("coins"));
    EXPECT_NEAR(WidthOf("<size=50%>coins</size>"), WidthOf("coins") / 2, 0.01f);

    label.color = Colors::Blue;
    label.SetText(
        R"(<color=#FF0000><sprite="Set" name="dot" tint=1></color>a<sprite="Set" name="dot">)");
    const auto& vertices = label.CurrentMesh().vertices;
    // Two dots and a letter make three quads of four vertices, which start at 0, 4 and 8. The
    // tinted dot takes the tag's red, the letter is back to the label's blue, and the untinted dot
    // stays white to keep its own colours.
    ASSERT_EQ(vertices.size(), 12u);
    EXPECT_EQ(vertices[0].color, Colors::Red);
    EXPECT_EQ(vertices[4].color, Colors::Blue);
    EXPECT_EQ(vertices[8].color, Colors::White);
}

TEST_F(Text, LinesBreakAtSpacesButNotInsideAnAmount) {
    // The box is just wide enough for "pay 40 0", so "pay 40 000" needs a second line. An ordinary
    // space lets it break inside the amount; a nobr tag or a no-break space moves the whole amount
    // down, which makes "40 000" the widest line.
    label.GetBox().SetSize({WidthOf("pay 40 0"), 500});
    const auto widestLine = [&](std::string_view text) {
        label.SetText(text);
        EXPECT_EQ(label.Block().LineCount(), 2u) << text;
        return label.Block().InkBounds().width;
    };
    EXPECT_NEAR(widestLine("pay 40 000"), WidthOf("pay 40"), 1.0f);
    EXPECT_NEAR(widestLine("pay <nobr>40 000</nobr>"), WidthOf("40 000"), 1.0f);
    EXPECT_NEAR(widestLine("pay 40\u00A0000"), WidthOf("40 000"), 1.0f);
    EXPECT_NEAR(widestLine("pay\n40"), WidthOf("pay"), 1.0f);
}

TEST_F(Text, AWideGapSpreadsItsLineToTheBoxsEndsAndASingleSpaceDoesNot) {
    label.GetBox().SetSize({600, 80});
    label.fontSize = 20;
    const auto inkWidth = [&](std::string_view text) {
        label.SetText(text);
        float low = Infinity, high = -Infinity;
        // The width is taken from the vertices themselves, so it shows where the letters have
        // really moved.
        for (const ShapeVertex& vertex : label.CurrentMesh().vertices) {
            low = std::min(low, vertex.position.x);
            high = std::max(high, vertex.position.x);
        }
        return high - low;
    };
    const std::string axis = "800" + std::string(32, ' ') + "7000 rpm";
    const float natural = inkWidth(axis);
    // The scales above the axis, which stay together round their separator.
    const std::string scales = "0–400 N·m   |   0–300 hp";
    const float scalesWidth = inkWidth(scales);
    // If the text filled the box by itself, reaching 600 below would prove nothing.
    ASSERT_LT(natural, 400.0f);
    label.spreadGaps = true;
    EXPECT_NEAR(inkWidth(axis), 600.0f, 4.0f);
    // Only the line with the wide gap reaches both ends. Three spaces on each side of a bar, as in
    // the scales, do not count as such a gap.
    EXPECT_NEAR(inkWidth("0 | 500 N\n" + axis), 600.0f, 4.0f);
    EXPECT_NEAR(inkWidth("7000 rpm"), WidthOf("7000 rpm"), 4.0f);
    EXPECT_NEAR(inkWidth(scales), scalesWidth, 0.5f);
}

TEST_F(Text, TooLongATextOverflowsShrinksOrEndsInAnEllipsis) {
    label.wrap = false;
    label.SetText("Слишком длинная надпись");
    EXPECT_TRUE(label.Block().Overflows());

    // The text is not set again here or below, so the block must notice the changed fields by
    // itself.
    label.autoSize = true;
    EXPECT_FALSE(label.Block().Overflows());
    EXPECT_NEAR(label.Block().InkBounds().width, 200, 4);

    // The smallest size now stops the shrinking before the text fits, so the ellipsis has to do
    // the rest, in one line as well as wrapped.
    label.minFontSize = 24;
    label.overflow = TextOverflow::Ellipsis;
    for (const bool wrap : {false, true}) {
        label.wrap = wrap;
        EXPECT_TRUE(label.Block().IsTruncated());
        EXPECT_FALSE(label.Block().Overflows());
        EXPECT_EQ(label.Block().FontSize(), 24);
    }
}

TEST_F(Text, RandomBytesAndTagsInAnyBoxGiveFiniteGeometry) {
    const char* bits[] = {"<",        ">",          "</", "b>",       "<size=", "1e38",
                          "%>",       "<sprite=\"", "\"", "\n",       " ",      "\xFF",
                          "\xE2\x80", "\u0301",     "Ə",  "<color=#", "<nobr>", "<size=9>"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    Random random(7);
    for (int round = 0; round < 500; ++round) {
        std::string text;
        for (int i = random.Int(0, 40); i > 0; --i)
            text += bits[random.Int(0, 999) % std::size(bits)];
        label.SetText(text);
        label.autoSize = round % 2;
        label.overflow = round % 3 ? TextOverflow::Ellipsis : TextOverflow::Overflow;
        // Widths run from -30 to 150 and heights from 0 to 80, so negative and empty boxes are
        // included. The remainders by 2, 3, 7 and 5 meet in all combinations within 210 rounds.
        label.GetBox().SetSize(Vec2(round % 7 * 30 - 30, round % 5 * 20));
        for (const ShapeVertex& vertex : label.CurrentMesh().vertices) {
            ASSERT_TRUE(IsFinite(vertex.position)) << text;
        }
    }
}

TEST_F(Text, EveryFaceHasTheLettersOfAllFourLanguages) {
    std::vector<Font::Glyph> glyphs;
    for (int face = 0; face <= static_cast<int>(FontFace::HeavyItalic); ++face) {
        Font::Get(FontFace{face}).Shape(U"ЁёЯяЪъÇçĞğİıÖöŞşÜüƏə·×—…•\u2009\u00A0", false, glyphs);
        // Glyph 0 is what a font gives for a character it does not have.
        EXPECT_EQ(std::ranges::count(glyphs, 0u, &Font::Glyph::id), 0) << face;
    }
}

TEST_F(Text, ALabelIsBuiltAgainWhenTheAtlasStartsAfresh) {
    label.SetText("A");
    // Builds the mesh now, so that there is one with old atlas coordinates to go out of date.
    label.CurrentMesh();
    Atlas& atlas = Atlas::Shared();
    for (const auto before = atlas.Generation(); atlas.Generation() == before;) {
        // Each pass adds a new, large picture until the atlas runs full and starts a new
        // generation.
        atlas.Picture(Sprite::FromDrawing(Drawing(), 512));
    }
    std::vector<Font::Glyph> glyphs;
    Font::Get(label.font).Shape(U"A", false, glyphs);
    const Vec2 uv = label.CurrentMesh().vertices.front().uv;
    // The mesh must point to where the glyph lies now. A mesh kept from before would show whatever
    // has since been painted at the old place.
    EXPECT_EQ(uv, atlas.Glyph(Font::Get(label.font), glyphs.front().id).uv.Min());
}

TEST_F(Text, PicturesOfHiddenImagesArePaintedOnceTheWarmUpIsOver) {
    // A picture counts as painted once PaintPicture returns false for it.
    const auto painted = [](const SpritePtr& sprite) {
        return !Atlas::Shared().PaintPicture(sprite, 0);
    };
    Object& screen = Object::Create("Screen");
    const SpritePtr shown = Sprite::FromDrawing(Drawing().Disc({12, 12}, 9), 256);
    const SpritePtr hidden = Sprite::FromDrawing(Drawing().Ring({12, 12}, 9), 256);
    screen.AddChild("Shown").Add<Image>().sprite = shown;
    Object& panel = screen.AddChild("Panel");
    panel.AddChild("Icon").Add<Image>().sprite = hidden;
    panel.SetActive(false);

    WarmUp::Start();
    WarmUpPictures(screen);
    while (!WarmUp::Done()) Frames();
    EXPECT_TRUE(painted(shown));
    // The icon's panel is inactive, so the warm-up ends without waiting for its picture.
    EXPECT_FALSE(painted(hidden));
    WarmUp::Stop();
    // The picture follows in later frames. The limit of 100 turns a picture that never comes into
    // a failed expectation instead of an endless loop.
    for (int frame = 0; frame < 100 && !painted(hidden); ++frame) Frames();
    EXPECT_TRUE(painted(hidden));
}

TEST_F(Text, AWorldLabelKeepsItsPlaceAndHasBoundsInMetres) {
    Object& plate = Object::Create("Car").AddChild("Plate", {1, 2, 3});
    auto& sign = plate.Add<WorldLabel>();
    sign.GetBox().SetSize({8, 1.5f});
    sign.fontSize = 10;
    sign.align = Anchor::Center;
    sign.SetText("H");
    Frames();
    const Bounds bounds = sign.GetRenderer().WorldBounds();
    EXPECT_LT(Distance(bounds.center, Vec3(1, 2, 3)), 0.05f);
    // A letter of font size 10 is about one unit high in the world, not ten.
    EXPECT_NEAR(bounds.Size().y, 1.0f, 0.15f);
}

TEST(TextBitmaps, ShowLettersUpright) {
    const auto bitmap = TextBitmap::Render("L", {.bold = true, .fontSize = 48}, 32, 56);
    // Rows count from the bottom: the first point is on the stem, the second on the foot, and the
    // third in the empty space above the foot.
    EXPECT_EQ(bitmap.CoverageAt(7, 35), 1.0f);
    EXPECT_EQ(bitmap.CoverageAt(20, 12), 1.0f);
    EXPECT_EQ(bitmap.CoverageAt(20, 40), 0.0f);
}

}  // namespace
}  // namespace engine::ui
