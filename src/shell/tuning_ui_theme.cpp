/*
 * Derives a button's state tints from one colour and paints a button and its label as chosen or
 * not.
 */
#include "shell/tuning_ui_theme.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"

namespace Tarmavion {

using namespace engine;

ui::ColorBlock TuningUiTheme::Colors(Color normal) {
    return {.normal = normal,
            .highlighted = normal.Shaded(1.12f),
            .pressed = Lerp(normal, engine::Colors::Black, 0.2f),
            .selected = normal,
            .disabled = {0.35f, 0.35f, 0.35f, 0.65f},
            .multiplier = 1.0f,
            .fadeSeconds = 0.1f};
}

void TuningUiTheme::Select(ui::Button* button, ui::Label* label, bool selected) {
    if (button) {
        // Both states get the same white-based tints, and the choice shows in the graphic's own
        // colour. A button without a target graphic shows it only through its label.
        button->colors = Colors(engine::Colors::White);
        if (button->targetGraphic) button->targetGraphic->color = selected ? Accent : Control;
    }
    if (label) label->color = selected ? OnAccent : Text;
}

}  // namespace Tarmavion
