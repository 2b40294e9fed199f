#pragma once

#include "procedural/cars/car_model.h"

namespace Tarmavion::Content {

/// Gives the car a body paint and window tint of its own, restored from the player's save.
void FitPaint(const CarModel& model);

}  // namespace Tarmavion::Content
