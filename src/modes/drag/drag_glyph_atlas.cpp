/*
 * Renders each glyph from the font, breaks it into LED dots and stores the result as alpha in one
 * texture. Draw asks GlyphCharacter for the characters in index order, so the board painter finds
 * each cell again by the same index. Smooth places a glyph in its cell and Dots then samples that
 * cell.
 */
#include "modes/drag/drag_glyph_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/text/font.h"
#include "modes/drag/drag_board_painter.h"

namespace Tarmavion::DragRacing {

using namespace engine;
namespace Painter = DragBoardPainter;

namespace {

constexpr const char* FaceFile = "Inter-ExtraBold.otf";
constexpr int PixelsPerEm = 44;  ///< capitals stand 32 pixels, eight dots, tall
constexpr int Baseline = 6;      ///< pixels above the cell's bottom, room for a comma's tail
constexpr int Dot = 4;           ///< pixels from one LED to the next
constexpr int InkWidth = Painter::CellWidth - 2;  ///< wider glyphs are narrowed to fit

/// One cell of smooth coverage, bottom row first.
using Cell = std::array<float, Painter::CellWidth * Painter::CellHeight>;

Cell Smooth(const ui::Font::Bitmap& glyph) {
    Cell cell{};
    if (glyph.width == 0) return cell;
    const int width = std::min(glyph.width, InkWidth);
    const int left = (Painter::CellWidth - width) / 2;
    for (int row = 0; row < glyph.height; ++row) {
        // Bitmap rows run downwards and cell rows upwards, so the row is flipped: with a top of
        // 32, row 0 lands at y = 6 + 32 - 1 = 37 and row 31 at the baseline, 6. Rows outside the
        // cell are cut off.
        const int y = Baseline + glyph.top - 1 - row;
        if (y < 0 || y >= Painter::CellHeight) continue;
        for (int x = 0; x < width; ++x) {
            const int from = x * glyph.width / width;
            cell[y * Painter::CellWidth + left + x] =
                glyph.coverage[row * glyph.width + from] / 255.0f;
        }
    }
    return cell;
}

/// The smooth glyph seen through a grid of LEDs: each lights by the ink under it.
Cell Dots(const Cell& smooth) {
    Cell cell{};
    for (int dotY = 0; dotY < Painter::CellHeight; dotY += Dot) {
        for (int dotX = 0; dotX < Painter::CellWidth; dotX += Dot) {
            float ink = 0.0f;
            for (int y = 0; y < Dot; ++y)
                for (int x = 0; x < Dot; ++x)
                    ink += smooth[(dotY + y) * Painter::CellWidth + dotX + x];
            // Average ink up to 0.15 stays dark, 0.325 gives half light and 0.5 or more full
            // light, which drops faint edges.
            const float level = std::clamp((ink / (Dot * Dot) - 0.15f) / 0.35f, 0.0f, 1.0f);
            if (level == 0.0f) continue;
            for (int y = 0; y < Dot; ++y) {
                for (int x = 0; x < Dot; ++x) {
                    const float off = std::hypot(x - 1.5f, y - 1.5f);
                    // The dot's centre is at 1.5, 1.5. Its four corner pixels, 2.12 away, get
                    // about 0.48 and the other twelve full light, which rounds the dot.
                    const float lens = std::clamp(2.6f - off, 0.0f, 1.0f);
                    cell[(dotY + y) * Painter::CellWidth + dotX + x] = level * lens;
                }
            }
        }
    }
    return cell;
}

TexturePtr Draw() {
    auto atlas = std::make_shared<Texture>(Painter::AtlasWidth, Painter::AtlasHeight);
    atlas->name = "Drag board glyphs";
    std::vector<Color32> pixels(
        static_cast<std::size_t>(Painter::AtlasWidth) * Painter::AtlasHeight,
        Color32(255, 255, 255, 0));
    const ui::Font face(FaceFile);
    for (int g = 0; g < Painter::GlyphCount; ++g) {
        const Cell cell = Dots(Smooth(face.Render(Painter::GlyphCharacter(g), PixelsPerEm)));
        // Sixteen to a row must match GlyphsPerRow in the painter. The last glyph, 135, starts at
        // x = 224, y = 384 and ends at the atlas height, 432.
        const int left = g % 16 * Painter::CellWidth, bottom = g / 16 * Painter::CellHeight;
        for (int r = 0; r < Painter::CellHeight; ++r) {
            for (int c = 0; c < Painter::CellWidth; ++c) {
                const float ink = cell[r * Painter::CellWidth + c];
                pixels[(bottom + r) * Painter::AtlasWidth + left + c].a =
                    static_cast<std::uint8_t>(std::lround(ink * 255.0f));
            }
        }
    }
    atlas->SetPixels(pixels);
    return atlas;
}

}  // namespace

const TexturePtr& DragGlyphAtlas() {
    // The static is built on the first call, even if threads race for it, and holds the texture
    // until the program ends.
    static const TexturePtr atlas = Draw();
    return atlas;
}

}  // namespace Tarmavion::DragRacing
