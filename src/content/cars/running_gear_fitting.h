#pragma once

#include <string>
#include <vector>

#include "procedural/cars/running_gear.h"

namespace Tarmavion::Content {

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
