#pragma once

#include "vehicle_sim/car/engine_power.h"

/// The figures by which the garage compares cars.
namespace Tarmavion::Garage::GarageVehicleStats {

using Tarmavion::PowerToWeight;

}  // namespace Tarmavion::Garage::GarageVehicleStats
