#pragma once

#include "content/cars/car_model.h"

namespace Tarmavion::Content {

/// Makes the doors, hood and trunk openable through the car's `CarRoot`.
void FitDoors(const CarModel& model);

}  // namespace Tarmavion::Content
