#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/ui/ui_fwd.h"

namespace engine::ui {

/// What the open tags do to the text between them.
struct Markup {
    bool bold = false;
    bool noBreak = false;
    float scale = 1.0f;  ///< times the label's font size
    std::optional<Color> color;

    bool operator==(const Markup&) const = default;
};

/// A text taken apart into its characters and the runs that share their markup.
struct RichText {
    /// Stands among the characters for each sprite.
    static constexpr char32_t SpriteCharacter = 0xFFFC;

    struct Run {
        size_t begin = 0;
        size_t end = 0;
        Markup markup;
        bool isSprite = false;
        SpritePtr sprite;  ///< null for a name that nobody registered
    };

    /// Never fails: an unknown or broken tag stays as text, and a stray closing tag is dropped.
    /// `fontSize` is what absolute sizes are measured against.
    void Parse(std::string_view text, bool obeyTags, float fontSize);

    std::u32string characters;
    std::vector<Run> runs;
};

}  // namespace engine::ui
