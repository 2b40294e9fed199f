/*
 * Switches drone flight on and off as a whole: craft, canvas, camera clocks and, last, the
 * listeners of OnStateChanged. The static Enable and Disable act on the instance that OnCreate
 * registers for the run, and do nothing without one.
 */
#include "vehicle_views/drone/drone_manager.h"

#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/drone/drone_controller.h"

namespace Norvexa::Drone {

using namespace engine;

DroneManager* DroneManager::instance() {
    return PerRun<Ref<DroneManager>>().Get();
}

void DroneManager::OnCreate() {
    PerRun<Ref<DroneManager>>() = *this;
}

bool DroneManager::IsFlying() const {
    return drone && drone->Owner().ActiveInHierarchy();
}

void DroneManager::SetSpeed(float value) {
    drone->acceleration = value;
}

void DroneManager::Enable(Vec3 startPosition) {
    DroneManager* manager = instance();
    if (!manager) return;
    Object& craft = manager->drone->Owner();
    craft.SetPosition(startPosition);
    manager->drone->ResetMotion();
    manager->TakeBrainClock();
    craft.SetActive(true);
    // The craft has just jumped to a new place, so the camera must not ease over from its old
    // view.
    manager->virtualCamera->InvalidatePreviousState();
    manager->canvas->SetActive(true);
    manager->OnStateChanged.Raise(true);
}

void DroneManager::Disable() {
    DroneManager* manager = instance();
    if (!manager) return;
    manager->drone->Owner().SetActive(false);
    manager->ReturnBrainClock();
    manager->canvas->SetActive(false);
    manager->OnStateChanged.Raise(false);
}

void DroneManager::TakeBrainClock() {
    if (!outputBrain && Camera::Main()) outputBrain = Camera::Main()->Owner().Get<CameraBrain>();
    // A second Enable without a Disable keeps the clocks saved first; saving again would record
    // Frame as the setting to restore.
    if (previousClocks || !outputBrain) return;
    previousClocks = {std::exchange(outputBrain->updateClock, CameraClock::Frame),
                      std::exchange(outputBrain->blendClock, CameraClock::Frame)};
}

void DroneManager::ReturnBrainClock() {
    // Emptying the store makes a second Disable harmless to clocks that others have set since.
    const std::optional<Clocks> clocks = std::exchange(previousClocks, std::nullopt);
    if (!clocks || !outputBrain) return;
    outputBrain->updateClock = clocks->update;
    outputBrain->blendClock = clocks->blend;
}

void DroneManagerState::Enable() {
    if (const auto* car = Tarmavion::TarmavionVehicleRuntime::ActiveVehicle()) {
        // Takes off 4 units above the active car, else from the main camera; with neither, nothing
        // happens.
        DroneManager::Enable(car->Owner().Position() + Axis::Up * 4.0f);
    } else if (const Camera* camera = Camera::Main()) {
        DroneManager::Enable(camera->Owner().Position());
    }
}

}  // namespace Norvexa::Drone
