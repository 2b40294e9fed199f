#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/text/text_style.h"

namespace engine::ui {

/// How much of each pixel some text covers, row 0 at the bottom: for painting it into a texture.
struct TextBitmap {
    /// Sets the text in a box of this many pixels, as a label would. Colours are left out.
    static TextBitmap Render(std::string_view text, const TextStyle& style, int width, int height);

    /// In 0..1, and 0 outside the bitmap.
    float CoverageAt(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

}  // namespace engine::ui
