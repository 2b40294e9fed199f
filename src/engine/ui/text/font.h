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

private:
    struct Libraries;

    std::unique_ptr<Libraries> libraries;
    float unitsPerEm = 1.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
};

}  // namespace engine::ui
