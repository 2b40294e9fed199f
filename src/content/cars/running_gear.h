#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/sounds/engine_sounds.h"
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

/// A car's wheel models, each with its axle along x. Their size is measured from their meshes.
struct WheelModels {
    engine::Object &frontLeft, &frontRight, &rearLeft, &rearRight;
    std::vector<engine::Ref<engine::Object>> extraRear;
};

/// Makes a car of a sleeping model that faces +z, is centred on x = 0 and has its body's colliders:
/// adds the rigid body, the controller, the engine's sounds and a wheel for each model. At rest
/// the wheels stand just where they were modelled. Throws AssetError if `SetupFaults` finds any.
Traxvel_CarControllerV3& FitRunningGear(engine::Object& model, const WheelModels& wheels,
                                        const RunningGear& gear);

/// Everything that would keep a car from driving properly, a line each.
std::vector<std::string> SetupFaults(const Traxvel_CarControllerV3& car);

}  // namespace Tarmavion::Content
