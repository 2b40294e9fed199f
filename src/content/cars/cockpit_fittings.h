#pragma once

#include "procedural/cars/car_model.h"

namespace Tarmavion {
class DriverPoseController;
}

// What brings a modelled car to life for the one who sits in it.
namespace Tarmavion::Content {

/// Makes the doors, hood and trunk openable through the car's `CarRoot`.
void FitDoors(const CarModel& model);
/// Hands every lamp over to one `VehicleLightingController`.
void FitLighting(const CarModel& model);
/// The needles, the screen and the cabin's own lights.
void FitInstruments(const CarModel& model);
/// The pedals, the handbrake and the paddles.
void FitProps(const CarModel& model);
/// The engine, ignition, turbo and supercharger. After `FitCameras`: the engine is muffled in the
/// view from the driver's seat.
void FitSounds(const CarModel& model);
/// Seats the object "Driver", who takes over turning the steering wheel.
void FitDriver(const CarModel& model);
/// Marks the grips round the steering wheel that a driver has been given, and puts his hands on it.
void FitGrips(DriverPoseController& driver, float wheelRadius);

}  // namespace Tarmavion::Content
