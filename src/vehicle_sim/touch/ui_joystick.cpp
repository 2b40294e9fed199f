/*
 * Turns a drag into a signal measured in radii of the circle, and sets the knob to match.
 */
#include "vehicle_sim/touch/ui_joystick.h"

namespace Tarmavion {

using namespace engine;

void Traxvel_UIJoystick::OnDrag(ui::PointerEvent& event) {
    if (Radius() <= 0.0f) return;
    // With a radius of 100, a finger 150 to the right gives 1.5, cut to 1: the knob stops at the
    // rim.
    MoveKnob(ClampLength(backgroundSprite->ScreenToLocal(event.position) / Radius(), 1.0f));
}

float Traxvel_UIJoystick::Radius() const {
    return backgroundSprite ? backgroundSprite->Width() * 0.5f : 0.0f;
}

void Traxvel_UIJoystick::MoveKnob(Vec2 signal) {
    signalVector = signal;
    if (handleSprite) handleSprite->SetAnchoredPosition(signal * Radius());
}

}  // namespace Tarmavion
