#pragma once

#include "procedural/cars/car_model.h"

namespace Tarmavion::Content {

/// The last step of building a roster car: the list of everything that is fitted to its model.
void FitEquipment(const CarModel& model);

}  // namespace Tarmavion::Content
