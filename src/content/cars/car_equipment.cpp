/*
 * Runs the fitting steps over a built model one after another, handing them the model or its
 * controller, so model.car must already be set; Traxvel_LOD goes on the car's object at the end.
 */
#include "content/cars/car_equipment.h"

#include "content/cars/air_suspension_fittings.h"
#include "content/cars/camera_fittings.h"
#include "content/cars/cockpit_fittings.h"
#include "content/cars/paint_fittings.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/fittings/lod.h"

namespace Tarmavion::Content {

void FitEquipment(const CarModel& model) {
    FitCameras(model);
    FitDoors(model);
    FitLighting(model);
    FitInstruments(model);
    FitProps(model);
    FitSounds(model);
    FitDriver(model);
    FitPaint(model);
    FitAirSuspension(*model.car);
    model.car->Owner().Add<Traxvel_LOD>();
}

}  // namespace Tarmavion::Content
