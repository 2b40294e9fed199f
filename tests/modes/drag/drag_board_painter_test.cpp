/*
 * Paints text into a plain pixel buffer and reads single pixels back to find where the painter put
 * its cells. Pixels just inside and just outside a line's edge fix its position, and their colour
 * tells heading from value. The last test checks the mapping between characters and atlas cells
 * that the painting relies on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "modes/drag/drag_board_painter.h"

namespace Tarmavion::DragRacing {
namespace {

using namespace DragBoardPainter;
using engine::Color32;

/// A board painted from an atlas whose every glyph is a solid block of ink, so a lit pixel
/// shows exactly which cells a line covers.
class DragBoardPainterTest : public testing::Test {
protected:
    DragBoardPainterTest()
        : atlas(AtlasWidth * AtlasHeight, Color32(255, 255, 255, 255)), board(Width * Height) {}

    void Paint(std::string_view heading, std::string_view value) {
        DragBoardPainter::Paint(board, atlas, AtlasWidth, heading, value);
    }
    // Row 0 is the bottom of the board, so the heading has a larger y than the lines under it.
    Color32 At(int x, int y) const { return board[y * Width + x]; }

    std::vector<Color32> atlas;
    std::vector<Color32> board;
};

TEST_F(DragBoardPainterTest, AFinishedRunShowsAnAmberHeadingOverTwoWhiteLines) {
    Paint("LANE 1", "12,345 s\nREACTION 0,412");
    // The board is 512 wide: (512 - 6 * 32) / 2 = 160.
    EXPECT_EQ(At(160, 134), AmberInk);  // six 32-pixel cells centred
    EXPECT_EQ(At(159, 134), Background);
    EXPECT_EQ(At(160, 133), Background);
    EXPECT_EQ(At(128, 76), WhiteInk);  // eight cells from column 128
    EXPECT_EQ(At(127, 76), Background);
    EXPECT_EQ(At(383, 123), WhiteInk);
    EXPECT_EQ(At(384, 76), Background);
    EXPECT_EQ(At(32, 18), WhiteInk);  // fourteen cells fill the span
    EXPECT_EQ(At(31, 18), Background);
}

TEST_F(DragBoardPainterTest, LinesPlaceByTheirCountAndHeading) {
    // At 32 pixels the line would need 640, so the cells shrink to 23: 20 * 23 = 460, and (512 -
    // 460) / 2 = 26.
    Paint("", "ABCDEFGHIJKLMNOPQRST");  // 20 characters: 23-pixel cells from column 26
    EXPECT_EQ(At(26, 72), WhiteInk);
    EXPECT_EQ(At(25, 72), Background);
    EXPECT_EQ(At(26 + 20 * 23 - 1, 119), WhiteInk);
    EXPECT_EQ(At(26 + 20 * 23, 72), Background);

    Paint("", "GO!\nX");
    EXPECT_EQ(At(208, 106), WhiteInk);
    EXPECT_EQ(At(240, 38), WhiteInk);

    // Two empty lines paint nothing and leave the heading in place.
    Paint("HEAD", "\n");
    EXPECT_EQ(At(256, 90), Background);
    EXPECT_EQ(At(256, 40), Background);
    EXPECT_EQ(At(256, 140), AmberInk);
}

TEST_F(DragBoardPainterTest, AMissingGlyphLeavesABlankCell) {
    Paint("", "A\u201CB");
    // The quote takes one cell although it has no glyph, so the line is centred as three cells and
    // B keeps its place.
    const int x0 = (Width - 3 * 32) / 2;
    EXPECT_EQ(At(x0, 72), WhiteInk);
    EXPECT_EQ(At(x0 + 32 + 16, 72), Background);
    EXPECT_EQ(At(x0 + 64, 72), WhiteInk);
}

TEST(DragBoardGlyphsTest, EveryLanguageFindsItsCapitals) {
    struct Case {
        char32_t character;
        int glyph;
    } cases[] = {
        {U' ', 0},   {U'A', 33},      {U'a', 33},  {U'\x7F', 95}, {U'А', 96},
        {U'я', 127}, {U'ё', 128},     {U'ç', 129}, {U'ğ', 130},   {U'İ', 131},
        {U'ö', 132}, {U'ş', 133},     {U'ü', 134}, {U'ə', 135},   {U'ı', 41},
        {U'i', 41},  {U'\u201C', -1}, {U'\n', -1}, {U'é', -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.character));
        EXPECT_EQ(GlyphIndex(c.character), c.glyph);
    }
    EXPECT_EQ(GlyphCharacter(33), U'A');
    EXPECT_EQ(GlyphCharacter(96), U'А');
    EXPECT_EQ(GlyphCharacter(135), U'Ə');
    // One past the last glyph gives the null character instead of reading beyond the table.
    EXPECT_EQ(GlyphCharacter(GlyphCount), U'\0');
}

}  // namespace
}  // namespace Tarmavion::DragRacing
