/*
 * Checks the colours worked out for a control's states, and the styling that selection gives a
 * button or a label on its own.
 */
#include "shell/tuning_ui_theme.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "support/world_test.h"

namespace Tarmavion {
namespace {

using namespace engine;
using Theme = support::WorldTest;

TEST_F(Theme, PressingMovesAColourTowardOpaqueBlackAndHoverKeepsItsAlpha) {
    const ui::ColorBlock block = TuningUiTheme::Colors(TuningUiTheme::Control.WithAlpha(0.5f));
    EXPECT_NEAR(block.highlighted.r, 0.2128f, 1e-5f);
    EXPECT_NEAR(block.highlighted.a, 0.5f, 1e-5f);
    // Pressing goes a fifth of the way to opaque black: a red of 0.19 × 0.8 = 0.152, and an alpha
    // of 0.5 + 0.2 × 0.5 = 0.6.
    EXPECT_NEAR(block.pressed.r, 0.152f, 1e-5f);
    EXPECT_NEAR(block.pressed.a, 0.6f, 1e-5f);
}

TEST_F(Theme, SelectStylesWhicheverHalfItIsGiven) {
    auto& face = Object::Create("Tab").Add<ui::Image>();
    auto& label = Object::Create("Text").Add<ui::Label>();
    // The button shares the image's object, which is how selecting it can colour the face.
    TuningUiTheme::Select(&face.Owner().Add<ui::Button>(), nullptr, true);
    TuningUiTheme::Select(nullptr, &label, true);
    EXPECT_EQ(face.color, TuningUiTheme::Accent);
    EXPECT_EQ(label.color, TuningUiTheme::OnAccent);
}

}  // namespace
}  // namespace Tarmavion
