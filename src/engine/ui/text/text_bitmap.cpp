/*
 * Draws a text into a coverage bitmap without an atlas or mesh: it shapes and fits the text,
 * gathers the outlines of its glyphs into one list of segments in pixels, and takes the distance
 * field of them all together.
 */
#include "engine/ui/text/text_bitmap.h"

#include "engine/ui/text/text_block.h"

namespace engine::ui {

TextBitmap TextBitmap::Render(std::string_view text, const TextStyle& style, int width,
                              int height) {
    TextBlock block;
    block.Shape(text, style);
    block.Fit(Rect::FromMinMax(Vec2(0.0f), Vec2(width, height)));

    std::vector<Segment> outline;
    block.VisitPieces([&](const TextBlock::Piece& piece, Vec2 origin, float em) {
        // Sprites and line feeds have no font, hence no outline.
        if (!piece.font) return;
        for (const Segment& segment : piece.font->Outline(piece.glyph.id)) {
            outline.push_back({origin + segment.from * em, origin + segment.to * em});
        }
    });
    return {width, height, DistanceField(outline, width, height, 0.5f)};
}

float TextBitmap::CoverageAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return coverage[y * width + x] / 255.0f;
}

}  // namespace engine::ui
