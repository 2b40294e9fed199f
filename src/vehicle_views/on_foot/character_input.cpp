/*
 * Gathers keys and touch input into one set of requests each frame, ahead of components with a
 * later execution order.
 */
#include "vehicle_views/on_foot/character_input.h"

#include "engine/input/input.h"
#include "engine/scene/time.h"

namespace Tarmavion {

using namespace engine;

void OnFootCharacterInput::LookInput(Vec2 value) {
    look = value;
    // Letting go also discards swipes that the character has not yet taken.
    if (LengthSquared(value) < 1e-10f) lookDelta = {};
}

void OnFootCharacterInput::OnFrame() {
    const auto held = [](Key letter, Key arrow) {
        return Input::Held(letter) || Input::Held(arrow) ? 1.0f : 0.0f;
    };
    const Vec2 keys(held(Key::D, Key::Right) - held(Key::A, Key::Left),
                    held(Key::W, Key::Up) - held(Key::S, Key::Down));
    // Both sources add up but stay within length 1: W with D gives about (0.71, 0.71), so
    // diagonals are no faster.
    move = ClampLength(keys + virtualMove, 1.0f);
    sprint = virtualSprint || Input::Held(Key::LeftShift);
    if (Time::Scale() <= 0.0f) return;
    // Presses are kept until the character clears them.
    jump |= Input::Pressed(Key::Space);
    crouchToggle |= Input::Pressed(Key::C);
}

void OnFootCharacterInput::OnDisable() {
    move = virtualMove = look = lookDelta = {};
    jump = sprint = virtualSprint = crouchToggle = false;
}

}  // namespace Tarmavion
