/*
 * Finds the car a component belongs to and keeps a car that is already set.
 */
#include "vehicle_views/car_component.h"

#include "engine/core/log.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

bool CarComponent::FindCar() {
    if (!car) car = Owner().GetInParents<Traxvel_CarControllerV3>();
    return static_cast<bool>(car);
}

bool CarComponent::RequireCar() {
    if (FindCar()) return true;
    engine::LogError("Traxvel_CarControllerV3 was not found.");
    return false;
}

bool CarComponent::EngineSwitched() {
    // The exchange stores the new state and yields the old one, so a second call without a change
    // gives false.
    return car && std::exchange(engineRunning, car->engineRunning) != car->engineRunning;
}

}  // namespace Tarmavion
