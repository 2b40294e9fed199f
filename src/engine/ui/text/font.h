#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/graphics/distance_field.h"
#include "engine/ui/text/text_style.h"

namespace engine::ui {

/// One face of the typeface: it turns characters into glyphs, and glyphs into outlines.
/// All its measures are in ems.
class Font {
public:
    struct Glyph {
        std::uint32_t id = 0;         ///< 0, a box, for a character that the face lacks
        std::uint32_t character = 0;  ///< the index of the first character it stands for
        float advance = 0.0f;
        Vec2 offset{0.0f};
    };
    /// A glyph drawn in pixels: ink coverage, top row first, placed from the pen on the baseline.
    struct Bitmap {
        int width = 0, height = 0;
        int left = 0;          ///< from the pen to the first column
        int top = 0;           ///< from the baseline up to the first row
        float advance = 0.0f;  ///< pixels
        std::vector<std::uint8_t> coverage;
    };

    /// Reads the file on first use. Throws `AssetError` when it is missing.
    static const Font& Get(FontFace face);

    explicit Font(std::string_view fileName);
    ~Font();

    float Ascent() const { return ascent; }
    /// Below the baseline, as a positive number.
    float Descent() const { return descent; }

    /// Replaces `glyphs` with those of the text, kerned and with its accents in place.
    void Shape(std::u32string_view text, bool tabularDigits, std::vector<Glyph>& glyphs) const;
    std::vector<Segment> Outline(std::uint32_t glyph) const;
    /// The character's glyph drawn at `pixelsPerEm`, anti-aliased; empty when the face lacks it.
    Bitmap Render(char32_t character, int pixelsPerEm) const;

private:
    struct Libraries;

    std::unique_ptr<Libraries> libraries;
    float unitsPerEm = 1.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
};

}  // namespace engine::ui
