#pragma once

#include "engine/core/math.h"

namespace Tarmavion {

/// What a driver asks of a car in one frame. Pedals are 0..1.
struct Traxvel_Inputs {
    float throttleSignal = 0.0f;
    float brakeSignal = 0.0f;
    bool touchBrakePressed = false;
    float steerSignal = 0.0f;  ///< -1..1, negative to the left
    float clutchSignal = 0.0f;
    float handbrakeSignal = 0.0f;
    float boostSignal = 0.0f;
    int gearInput = 0;    ///< of an H-pattern shifter: -1 reverse, -2 neutral
    float orbitX = 0.0f;  ///< pixels of camera orbit in this frame
    float orbitY = 0.0f;
    engine::Vec2 scroll;
};

}  // namespace Tarmavion
