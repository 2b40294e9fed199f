#pragma once

#include <optional>
#include <string>
#include <vector>

#include "procedural/sounds/engine_sounds.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::Content {

/// What makes a modelled car drive, apart from its looks.
struct RunningGear {
    CarSetup setup;             ///< empty curves and gears are filled in from its figures
    EngineVoice voice;          ///< its rpm range is taken from the setup
    std::optional<float> mass;  ///< kg; unset takes the initial settings'
    engine::Vec3 centerOfMass{0.0f, 0.4f, 0.0f};  ///< in the car's axes

    // Shares of the usual grip. Less at the rear than at the front makes a car tail-happy.
    float frontGrip = 1.0f, rearGrip = 1.0f;  ///< sideways
    float traction = 1.0f;                    ///< along the road

    // Unset, the springs and dampers are the initial settings', scaled by the load on each wheel.
    std::optional<float> spring;  ///< N/m
    std::optional<float> damper;  ///< N·s/m
    std::optional<float> travel;  ///< metres
};

/// Reads the fields by their own names; all are optional.
void ReadSheet(const engine::Sheet& sheet, RunningGear& gear);

}  // namespace Tarmavion::Content
