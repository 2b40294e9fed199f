#pragma once

#include "engine/core/color.h"
#include "engine/ui/placement.h"

namespace engine::ui {

/// The faces of the game's one typeface.
enum class FontFace { Regular, Medium, SemiBold, Bold, Heavy, HeavyItalic };

enum class TextOverflow {
    Overflow,  ///< text runs past the box
    Ellipsis,  ///< what does not fit is replaced by "…"
};

/// How text is set. They are plain fields: a label notices when they change.
struct TextStyle {
    FontFace font = FontFace::Regular;
    bool bold = false;  ///< at least `FontFace::Bold`
    float fontSize = 28.0f;
    /// Shrinks the text from `fontSize`, as far as `minFontSize`, until it fits the box.
    bool autoSize = false;
    float minFontSize = 10.0f;
    Vec2 align = Anchor::TopLeft;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    /// Obeys <b>, <color=#RRGGBB>, <size=N>, <size=N%>, <nobr> and <sprite>; any other tag shows
    /// as it is. Switch it off for whatever a player typed.
    bool richText = true;
    bool tabularDigits = false;     ///< digits of one width, for numbers that keep changing
    float characterSpacing = 0.0f;  ///< hundredths of the font size
    float lineSpacing = 1.0f;       ///< times the font's own
    /// A run of four or more spaces widens until its line fills the box, so that the words on
    /// either side stand at its two ends, as under the ends of a chart's axis. Fewer spaces, as
    /// round a separator, keep their width.
    bool spreadGaps = false;

    float outlineWidth = 0.0f;  ///< 0..1; 0.25 is a sixteenth of the font size
    Color outlineColor = Colors::Black;
    Color shadowColor = Colors::Clear;  ///< a soft shadow, for text over the scene

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine::ui
