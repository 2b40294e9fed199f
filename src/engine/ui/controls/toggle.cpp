/*
 * Flips a flag on a click and lets each late frame move the graphics towards it, so a silent
 * change slides too.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/scene/time.h"
#include "engine/ui/graphics/graphic.h"

namespace engine::ui {
namespace {

constexpr float TravelSeconds = 0.12f;

}  // namespace

void Toggle::SetOn(bool value) {
    if (std::exchange(on, value) != value) changed.Raise(value);
}

void Toggle::OnEnable() {
    Control::OnEnable();
    travel.reset();
}

void Toggle::OnLateFrame() {
    Control::OnLateFrame();
    const float end = on ? 1.0f : 0.0f;
    if (travel == end) return;
    // An unset travel equals neither end, so the first frame after enabling gets here and lands on
    // the end at once, without a slide.
    travel = MoveTowards(travel.value_or(end), end, Time::UnscaledDelta() / TravelSeconds);
    const float eased = SmoothStep(0.0f, 1.0f, *travel);
    if (onGraphic) onGraphic->CrossFadeAlpha(eased, 0.0f);
    if (knob) knob->SetAnchor({eased, 0.5f});
}

void Toggle::OnPointerClick(PointerEvent& event) {
    if (Accepts(event)) SetOn(!on);
}

}  // namespace engine::ui
