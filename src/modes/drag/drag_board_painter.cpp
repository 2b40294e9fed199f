/*
 * Fills a board's pixels from text: Paint wipes the target and picks the rows, and DrawLine copies
 * each character's cell from the atlas. GlyphIndex and GlyphCharacter describe one shared atlas
 * order, so a change to either must be made in both. Nothing is kept between calls.
 */
#include "modes/drag/drag_board_painter.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/text.h"
#include "engine/core/unicode.h"

namespace Tarmavion::DragRacing::DragBoardPainter {
namespace {

constexpr int GlyphsPerRow = 16;
constexpr int LineSpan = 472;  ///< widest a line may run, pixels
constexpr int HeadingRow = 134;

/// The characters of one line, counted and drawn as code points.
int CountCharacters(std::string_view line) {
    int count = 0;
    for (std::size_t at = 0; at < line.size(); ++count) engine::NextCodePoint(line, at);
    return count;
}

void DrawLine(std::span<engine::Color32> target, std::span<const engine::Color32> atlas,
              int atlasWidth, std::string_view line, int bottomRow, bool amber) {
    const int n = CountCharacters(line);
    // Up to 14 characters keep the full 32 pixels; longer lines are squeezed, so 20 characters get
    // 472 / 20 = 23 pixels each and start at x = (512 - 460) / 2 = 26. Past 472 characters the
    // width is 0 and nothing is drawn.
    const int w = std::min(CellWidth, LineSpan / std::max(n, 1));
    if (w <= 0) return;
    const int x0 = (Width - n * w) / 2;
    const int green = amber ? 154 : 228;
    const int blue = amber ? 24 : 226;
    const auto board = static_cast<std::ptrdiff_t>(target.size());
    const auto atlasSize = static_cast<std::ptrdiff_t>(atlas.size());

    int k = 0;
    for (std::size_t at = 0; at < line.size(); ++k) {
        const int g = GlyphIndex(engine::NextCodePoint(line, at));
        // An unknown character still advances k and leaves a blank cell, so the line stays centred
        // as counted.
        if (g < 0) continue;
        const int cellX = (g % GlyphsPerRow) * CellWidth;
        const int cellY = (g / GlyphsPerRow) * CellHeight;
        for (int r = 0; r < CellHeight; ++r) {
            for (int c = 0; c < w; ++c) {
                // A narrowed cell samples its columns evenly: at w = 16 it reads every second one.
                const std::ptrdiff_t source =
                    static_cast<std::ptrdiff_t>(cellY + r) * atlasWidth + cellX + c * CellWidth / w;
                const int a = source < atlasSize ? atlas[source].a : 0;
                const std::ptrdiff_t index =
                    static_cast<std::ptrdiff_t>(bottomRow + r) * Width + x0 + k * w + c;
                if (index < 0 || index >= board) continue;
                // Alpha 0 gives exactly Background and 255 gives AmberInk or WhiteInk, as in 12 +
                // 231 = 243, so these numbers must change along with those colours.
                target[index] =
                    engine::Color32(static_cast<std::uint8_t>(12 + 231 * a / 255),
                                    static_cast<std::uint8_t>(15 + green * a / 255),
                                    static_cast<std::uint8_t>(17 + blue * a / 255), 255);
            }
        }
    }
}

}  // namespace

int GlyphIndex(char32_t character) {
    const char32_t upper = engine::ToUpper(character);
    if (upper >= 0x20 && upper <= 0x7F) return static_cast<int>(upper) - 32;
    // 0x0410 is 1040, so the Russian capitals take 96 to 127, right after ASCII.
    if (upper >= 0x0410 && upper <= 0x042F) return static_cast<int>(upper) - 944;
    for (int i = 0; i < 8; ++i) {
        if (ExtendedGlyphs[i] == upper) return 128 + i;
    }
    return -1;
}

char32_t GlyphCharacter(int index) {
    if (index >= 0 && index < 96) return static_cast<char32_t>(index + 32);
    if (index >= 96 && index < 128) return static_cast<char32_t>(index + 944);
    if (index >= 128 && index < GlyphCount) return ExtendedGlyphs[index - 128];
    return 0;
}

void Paint(std::span<engine::Color32> target, std::span<const engine::Color32> atlas,
           int atlasWidth, std::string_view heading, std::string_view value) {
    std::fill(target.begin(), target.end(), Background);
    const bool hasHeading = !heading.empty();
    if (hasHeading) DrawLine(target, atlas, atlasWidth, heading, HeadingRow, true);
    if (value.empty()) return;

    const std::size_t breakAt = value.find('\n');
    if (breakAt == std::string_view::npos) {
        // Row 72 centres a lone 48-pixel line on the 192-pixel board.
        DrawLine(target, atlas, atlasWidth, value, hasHeading ? 64 : 72, false);
        return;
    }
    // Without a heading, rows 106 and 38 leave 38 pixels free above and below the pair.
    DrawLine(target, atlas, atlasWidth, value.substr(0, breakAt), hasHeading ? 76 : 106, false);
    DrawLine(target, atlas, atlasWidth, value.substr(breakAt + 1), hasHeading ? 18 : 38, false);
}

}  // namespace Tarmavion::DragRacing::DragBoardPainter
