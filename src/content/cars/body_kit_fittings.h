#pragma once

#include "procedural/cars/car_model.h"

namespace Tarmavion::Content {

/// The car's body-kit slots, saved per car: a rear wing, with the car's own spoiler as its stock
/// part, and a roof that comes bare. The siren kit adds its slot when the car wakes.
void FitBodyKit(const CarModel& model);

}  // namespace Tarmavion::Content
