/*
 * Adds a CarRoot to the car's object and lists in it a hinge for each modelled door, with its kind
 * and open angles.
 */
#include "content/cars/door_fittings.h"

#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/doors/car_root.h"

namespace Tarmavion::Content {

void FitDoors(const CarModel& model) {
    auto& root = model.car->Owner().Add<CarRoot>();
    root.carController = model.car;
    for (const CarModel::Door& door : model.doors) {
        auto& hinge = door.panel->Add<CarDoorReference>();
        // Converted by number, so the values of both must agree.
        hinge.doorType = static_cast<CarDoorType>(door.opening);
        hinge.openLocalEuler = door.openEuler;
        root.doors.emplace_back(hinge);
    }
}

}  // namespace Tarmavion::Content
