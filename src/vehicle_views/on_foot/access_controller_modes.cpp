/*
 * Carries out the changes between driving and walking. GetOut and GetIn spread a change over the
 * door's swings, while StartOnFoot and StartDriving make it at once and stop a running routine.
 * They rest on PutOnFoot and PutInSeat, which switch the walker, its camera and the seated driver,
 * and on GiveControl for the car. HideControls and RestoreVehiclePresentation form a pair that
 * saves and restores the driving controls.
 */
#include "engine/animation/virtual_camera.h"
#include "engine/render/renderer.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/doors/car_root.h"
#include "vehicle_views/on_foot/access_controller.h"
#include "vehicle_views/on_foot/access_hud.h"
#include "vehicle_views/on_foot/character.h"
#include "vehicle_views/on_foot/character_input.h"
#include "vehicle_views/on_foot/parking_brake.h"

namespace Tarmavion {

using namespace engine;

Routine VehicleAccessController::GetOut() {
    GiveControl(false);
    parkingBrake->Engage(*vehicle);
    BeginTransition();
    co_await Seconds(settings->doorDuration);

    // The search is repeated, since the car may have gone or the way out been blocked while the
    // door swung. Without a spot the player stays seated and gets the car back.
    const std::optional<Vec3> spot =
        vehicle ? TryFindExit(*vehicle, side, *character->capsule) : std::nullopt;
    if (spot) {
        PutOnFoot({*spot, Euler(0.0f, vehicle->Owner().EulerAngles().y, 0.0f)});
        co_await NextFrame();
    } else {
        parkingBrake->Release();
        GiveControl(true);
    }
    SetDriverDoor(driverDoorWasOpen);
    EndTransition();
    if (spot) ModeChanged.Raise();
}

Routine VehicleAccessController::GetIn() {
    BeginTransition();
    co_await Seconds(settings->doorDuration);
    if (!vehicle) co_return EndTransition();

    // Dropped only once the car is known to exist; if it has vanished, a standalone walker keeps
    // walking.
    standaloneOnFoot = false;
    PutInSeat();
    character->Owner().SetPosition(
        vehicle->Owner().TransformPoint(side.driverLocalPosition + Vec3(0.5f, 0.0f, -0.5f)));
    // Closed in any case, whereas GetOut puts the door back as it was found.
    SetDriverDoor(false);
    co_await Seconds(settings->doorDuration);

    RestoreVehiclePresentation();
    parkingBrake->Release();
    GiveControl(true);
    EndTransition();
    ModeChanged.Raise();
}

void VehicleAccessController::BeginTransition() {
    const CarRoot* doors = CarRoot::For(vehicle.Get());
    // Read before the door opens, so that GetOut and CancelTransition can put it back.
    driverDoorWasOpen = doors && doors->IsOpen(CarDoorType::FrontLeftDoor);
    transitioning = true;
    EnableCharacter(false);
    SetDriverDoor(true);
}

void VehicleAccessController::EndTransition() {
    // EnableCharacter refuses while this is set, so it is cleared first.
    transitioning = false;
    EnableCharacter(!Blocked());
    RefreshHud();
}

void VehicleAccessController::CancelTransition() {
    transition.Stop();
    if (std::exchange(transitioning, false)) SetDriverDoor(driverDoorWasOpen);
    parkingBrake->Release();
    EnableCharacter(!Blocked());
}

void VehicleAccessController::SetDriverDoor(bool open) const {
    if (CarRoot* doors = CarRoot::For(vehicle.Get())) {
        doors->SetOpen(CarDoorType::FrontLeftDoor, open, /*instant=*/false);
    }
}

void VehicleAccessController::StartOnFoot(Vec3 position, Quat rotation) {
    if (!character) return;
    CancelTransition();
    standaloneOnFoot = true;
    drivingCamera = TarmavionVehicleRuntime::ActiveCamera();
    // With the controls hidden, PutOnFoot may already have switched this camera off, and reading
    // it now would record that as its normal state.
    if (!controlsHidden) drivingCameraWasEnabled = drivingCamera && drivingCamera->Enabled();
    PutOnFoot({position, rotation});
    GiveControl(false);
    if (vehicle) parkingBrake->Engage(*vehicle);
    hud->Owner().SetActive(!Blocked());
    RefreshHud();
    ModeChanged.Raise();
}

void VehicleAccessController::StartDriving() {
    if (!vehicle) return;
    standaloneOnFoot = false;
    ReturnToDriving();
    GiveControl(true);
    hud->Owner().SetActive(!Blocked());
    RefreshHud();
    ModeChanged.Raise();
}

void VehicleAccessController::PutOnFoot(const Pose& pose) {
    character->Place(pose);
    characterHolder->SetActive(true);
    onFoot = characterTeleport = true;
    // Hides the driver according to onFoot, so the flag has to be set before.
    ShowSeatedDriver();
    HideControls();
    if (drivingCamera) drivingCamera->SetEnabled(false);
    characterCamera->Owner().SetActive(!droneActive);
}

void VehicleAccessController::PutInSeat() {
    characterHolder->SetActive(false);
    character->ResetCrouch();
    onFoot = false;
    characterTeleport = true;
    ShowSeatedDriver();
    // Or the view would follow the hidden walker into the bodywork.
    characterCamera->Owner().SetActive(false);
}

// Does not touch the car's canControl, which is left to the callers.
void VehicleAccessController::ReturnToDriving() {
    CancelTransition();
    PutInSeat();
    RestoreVehiclePresentation();
}

/// Under a block, the car gets it when the block lifts.
void VehicleAccessController::GiveControl(bool give) {
    vehicleControlBeforeBlock = give;
    if (vehicle) vehicle->canControl = give && !Blocked();
}

void VehicleAccessController::EnableCharacter(bool on) const {
    character->SetEnabled(on && !transitioning);
    character->input->SetEnabled(on && !transitioning);
}

void VehicleAccessController::HideControls() {
    // A second call would record the roots hidden by the first as inactive, and restoring would
    // then leave them off.
    if (std::exchange(controlsHidden, true)) return;
    controlWasActive.clear();
    for (const Ref<Object>& root : vehicleControlRoots) {
        // A missing root still gets an entry, so that both lists match by index.
        controlWasActive.push_back(root && root->ActiveSelf());
        if (root) root->SetActive(false);
    }
}

void VehicleAccessController::RestoreVehiclePresentation() {
    characterCamera->Owner().SetActive(false);
    if (drivingCamera) drivingCamera->SetEnabled(drivingCameraWasEnabled);
    // The order of the two tests matters: under a block controlsHidden stays true, so a later call
    // can still restore the roots.
    if (Blocked() || !std::exchange(controlsHidden, false)) return;
    for (std::size_t i = 0; i < controlWasActive.size(); ++i) {
        if (vehicleControlRoots[i]) vehicleControlRoots[i]->SetActive(controlWasActive[i]);
    }
}

void VehicleAccessController::ShowSeatedDriver() const {
    for (const auto& [renderer, wasForcedOff] : seatedDriverRenderers) {
        // A renderer that was forced off before the player got out stays off when they return.
        if (renderer) renderer->forcedOff = onFoot || wasForcedOff;
    }
}

}  // namespace Tarmavion
