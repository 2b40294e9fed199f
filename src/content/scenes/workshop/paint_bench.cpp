/*
 * Adds one panel to the workshop's bench column and hands its slider and percent label to the
 * SimpleTintUI on that same panel; the label's text starts as "100%".
 */
#include "appearance/paint/car_window_tint.h"
#include "content/scenes/workshop/workshop.h"

namespace Tarmavion::Content {

void AddPaintBench(Workshop& workshop) {
    const auto panel =
        workshop.benches.Panel("Paint Bench").AsColumn({.spacing = 14, .padding = 28}).FitHeight();
    panel.Label("Title", "Window tint", TextRole::Heading);
    auto& tint = panel.Add<SimpleTintUI>();
    const auto row = panel.Row("Tint");
    tint.transparencySlider = row.Slider("Tint Slider").Grow();
    tint.percentText = row.Label("Tint Percent", "100%").Width(110);
}

}  // namespace Tarmavion::Content
