/*
 * Connects sliders to the dashboard: one component rewrites its label on every change signal, the
 * other copies a mixed colour into its images each frame. At start the sliders take their
 * positions from hudColor; afterwards, with all three set, they overwrite it.
 */
#include "vehicle_views/hud/slider_readouts.h"

#include "engine/core/text_format.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"

using namespace engine;

namespace Tarmavion {

void Traxvel_UISliderTextReader::OnEnable() {
    if (slider) changes = slider->changed.Subscribe([this](float) { UpdateText(); });
    UpdateText();
}

void Traxvel_UISliderTextReader::UpdateText() {
    if (!slider || !valueText) return;
    const int decimals = Clamp(numbersAfter, 0, 7);
    const double scale = std::pow(10.0, decimals);
    // Rounding comes after scaling: 0.126 with multiplier 100 and one decimal goes 126, then 12.6.
    const double rounded = RoundHalfEven(slider->Value() * multiplier * scale) / scale;
    valueText->SetText(FormatNumber(rounded, decimals ? "0." + std::string(decimals, '#') : "0"));
}

void Traxvel_DashboardColors::OnStart() {
    // With no images, OnFrame has nothing to tint.
    if (huds.empty()) SetEnabled(false);
    if (!HasSliders()) return;
    hudColor_R->SetValue(hudColor.r);
    hudColor_G->SetValue(hudColor.g);
    hudColor_B->SetValue(hudColor.b);
}

void Traxvel_DashboardColors::OnFrame() {
    if (HasSliders()) hudColor = {hudColor_R->Value(), hudColor_G->Value(), hudColor_B->Value()};
    for (const Ref<ui::Image>& image : huds) {
        if (image) image->color = hudColor.WithAlpha(image->color.a);
    }
}

}  // namespace Tarmavion
