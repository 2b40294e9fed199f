/*
 * Parks the player's car while a menu shows it, with control and engine off, inputs at zero,
 * handbrake on and lamps out. Start takes the car that is already active, and the subscription
 * made on enable takes later ones; both pass one check that skips the car frozen last.
 */
#include "shell/vehicles/menu_car_freezer.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/traxvel.h"

namespace Tarmavion {

using namespace engine;
using Car = Traxvel_CarControllerV3;

void MenuCarFreezer::FreezeAllCars() {
    const std::vector<Car*> vehicles = Scenes::FindAll<Car>(Inactive::Include);
    if (vehicles.empty()) LogWarning("Required reference is not assigned.");
    for (Car* vehicle : vehicles) Freeze(*vehicle);
}

void MenuCarFreezer::OnEnable() {
    vehicleChanges =
        TarmavionVehicleRuntime::VehicleChanged.Subscribe([this] { FreezeActiveVehicle(); });
}

void MenuCarFreezer::OnStart() {
    FreezeActiveVehicle();
}

void MenuCarFreezer::OnDisable() {
    vehicleChanges.Reset();
    // Forgetting the car lets the next change notice freeze it again, even if it is the same one.
    frozenVehicle = nullptr;
}

void MenuCarFreezer::FreezeActiveVehicle() {
    Car* vehicle = TarmavionVehicleRuntime::ActiveVehicle();
    if (!vehicle || frozenVehicle == vehicle) return;
    Freeze(*vehicle);
    frozenVehicle = vehicle;
}

void MenuCarFreezer::Freeze(Car& vehicle) const {
    Traxvel::AssignControl(vehicle, false);
    Traxvel::AssignEngine(vehicle, false);
    vehicle.steerSignal = vehicle.throttleSignal = vehicle.brakeSignal = vehicle.boostSignal = 0.0f;
    vehicle.handbrakeSignal = 1.0f;
    vehicle.lowBeamHeadLightsOn = vehicle.highBeamHeadLightsOn = vehicle.interiorLightsOn = false;
    vehicle.indicatorsOn = Car::IndicatorsOn::Off;
    // The flags alone may show late on such a component, so it is told to redraw now.
    if (auto* lamps = vehicle.Owner().GetInChildren<RefreshableLamps>()) lamps->RefreshNow();
    if (!muteAudio) return;
    for (AudioSource* source : vehicle.Owner().GetAllInChildren<AudioSource>()) source->mute = true;
}

}  // namespace Tarmavion
