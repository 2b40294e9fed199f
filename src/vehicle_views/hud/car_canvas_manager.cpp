/*
 * Keeps one car-specific piece of UI under the canvas, picked by the car's index in the roster.
 * Player spawns and the component's start both lead to `Show`, which replaces the current instance
 * when the index is new and has a template.
 */
#include "vehicle_views/hud/car_canvas_manager.h"

#include "engine/core/log.h"
#include "shell/vehicles/drive_session_controller.h"
#include "shell/vehicles/vehicle_roster.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"

using namespace engine;

namespace Tarmavion {

void UICarCanvasManager_ByActiveCar::OnEnable() {
    spawns = Traxvel_CarControllerV3::OnTraxvelPlayerSpawned.Subscribe(
        [this](Traxvel_CarControllerV3& car) { Show(TarmavionVehicleRoster::FindIndex(&car)); });
}

void UICarCanvasManager_ByActiveCar::OnStart() {
    if (!driveSession) driveSession = Scenes::Find<TarmavionDriveSessionController>();
    const int index = TarmavionVehicleRoster::FindIndex(TarmavionVehicleRuntime::ActiveVehicle());
    Show(index < 0 && driveSession ? driveSession->selectedVehicleIndex : index);
}

void UICarCanvasManager_ByActiveCar::Show(int carIndex) {
    // The index is stored before the checks, so repeating one without a template warns once. A
    // negative index is stored too: 2, -1, 2 builds the UI for 2 again.
    if (std::exchange(lastIndex, carIndex) == carIndex || carIndex < 0) return;
    const auto entry = std::ranges::find(carUIs, carIndex, &IndexedCarUI::carIndex);
    if (entry == carUIs.end() || !entry->uiTemplate)
        return LogWarning("Required reference is not assigned.");
    if (currentUI) currentUI->Destroy();
    currentUI = entry->uiTemplate->Instantiate(canvasParent.Get());
}

}  // namespace Tarmavion
