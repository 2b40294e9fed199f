#pragma once

#include "procedural/cars/car_model.h"

namespace Tarmavion {
class Traxvel_HoodCamera;
}

namespace Tarmavion::Content {

/// Gives a car its hood view from `eyes`, and a wheel view from beside its left flank.
Traxvel_HoodCamera& FitCameraMounts(Traxvel_CarControllerV3& car, engine::Vec3 eyes);

/// The mounts, with the hood view from the driver's seat, and the working inside mirror.
void FitCameras(const CarModel& model);

}  // namespace Tarmavion::Content
