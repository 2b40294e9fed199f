#pragma once

#include "engine/core/color.h"
#include "engine/ui/controls/control.h"

namespace Tarmavion {

/// The colours and the button styling that the game's screens share.
struct TuningUiTheme {
    static constexpr engine::Color Surface{0.075f, 0.075f, 0.075f, 0.98f};
    static constexpr engine::Color Card{0.115f, 0.115f, 0.115f, 1.0f};
    static constexpr engine::Color Control{0.19f, 0.19f, 0.19f, 1.0f};
    static constexpr engine::Color Track{0.25f, 0.25f, 0.25f, 1.0f};
    static constexpr engine::Color Accent = engine::Color::Bytes(246, 185, 75);
    static constexpr engine::Color Text{0.96f, 0.96f, 0.96f, 1.0f};
    static constexpr engine::Color Muted{0.66f, 0.66f, 0.66f, 1.0f};
    static constexpr engine::Color OnAccent{0.07f, 0.07f, 0.07f, 1.0f};

    /// The tints of a button whose resting tint is `normal`.
    static engine::ui::ColorBlock Colors(engine::Color normal);
    /// Shows a button and its label as chosen or not. Either may be null.
    static void Select(engine::ui::Button* button, engine::ui::Label* label, bool selected);
};

}  // namespace Tarmavion
