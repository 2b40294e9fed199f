#include "modes/drag/drag_glyph_atlas.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "modes/drag/drag_board_painter.h"

namespace Tarmavion::DragRacing {
namespace {

using namespace engine;
namespace Painter = DragBoardPainter;

/// The lowest and highest cell rows, counted from the bottom, that hold ink; -1 for none.
std::pair<int, int> InkRows(const Texture& atlas, char32_t character) {
    const int g = Painter::GlyphIndex(character);
    int lowest = -1, highest = -1;
    for (int r = 0; r < Painter::CellHeight; ++r) {
        for (int c = 0; c < Painter::CellWidth; ++c) {
            const Color pixel =
                atlas.GetPixel(g % 16 * Painter::CellWidth + c, g / 16 * Painter::CellHeight + r);
            if (pixel.a > 0.5f) {
                if (lowest < 0) lowest = r;
                highest = r;
            }
        }
    }
    return {lowest, highest};
}

TEST(DragGlyphAtlas, EveryBoardGlyphStandsUprightInItsCell) {
    const TexturePtr& atlas = DragGlyphAtlas();
    ASSERT_EQ(atlas->Width(), Painter::AtlasWidth);
    ASSERT_EQ(atlas->Height(), Painter::AtlasHeight);
    EXPECT_EQ(InkRows(*atlas, U' ').first, -1);
    for (int g = 1; g < Painter::GlyphCount; ++g) {
        if (g == 95) continue;  // the delete character has no glyph
        EXPECT_GE(InkRows(*atlas, Painter::GlyphCharacter(g)).first, 0) << g;
    }

    // Bottom row first: a comma hangs below the capitals, the dots of Ё stand above those of Е.
    const auto [capitalBottom, capitalTop] = InkRows(*atlas, U'E');
    EXPECT_LT(InkRows(*atlas, U',').first, capitalBottom);
    EXPECT_GT(InkRows(*atlas, U'Ё').second, capitalTop);
    EXPECT_EQ(InkRows(*atlas, U'Е').second, capitalTop);
}

}  // namespace
}  // namespace Tarmavion::DragRacing
