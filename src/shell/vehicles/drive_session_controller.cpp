/*
 * Puts the player's car into the world and records which one is chosen. Spawn, the previews and
 * the menu's bootstrap all lead to SpawnVehicle, which builds the new car where the old one stands
 * and then removes the old one. Spawn stores the choice at once, while a preview leaves the stored
 * one alone until CommitPreviewSelection. SelectVehicle only moves the index that Spawn reads
 * later.
 */
#include "shell/vehicles/drive_session_controller.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "player_data/car_id.h"
#include "player_data/user_data_service.h"
#include "shell/ads/ads_manager.h"
#include "shell/analytics/vehicle_analytics.h"
#include "shell/preferences/graphics_quality.h"
#include "shell/scenes/scene_transition.h"
#include "shell/vehicles/spawn_hooks.h"
#include "shell/vehicles/vehicle_roster.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/traxvel.h"

namespace Tarmavion {

using namespace engine;
using QRX::UserData::UserDataService;

namespace {

using Car = Traxvel_CarControllerV3;

/// Upright, where the active car stands, or else the driving camera.
Pose SpawnPose() {
    const Component* source = TarmavionVehicleRuntime::ActiveVehicle();
    if (!source) source = TarmavionVehicleRuntime::ActiveCamera();
    // With neither a car nor a camera, the car appears at the default pose.
    if (!source) return {};
    return {source->Owner().Position(), Euler(0.0f, source->Owner().EulerAngles().y, 0.0f)};
}

void StoreSelection(int index, const Car& vehicle) {
    // The search includes inactive children, and a car without an id is stored with an empty one.
    const CarID* id = vehicle.Owner().GetInChildren<CarID>(Inactive::Include);
    UserDataService::SetSelectedVehicle(index, id ? id->carID : std::string(), true);
}

}  // namespace

void TarmavionDriveSessionController::SelectVehicle(int index) {
    selectedVehicleIndex = TarmavionVehicleRoster::ClampIndex(index);
    AdsManager::TryShowInterstitialAd();
}

void TarmavionDriveSessionController::Spawn() {
    SpawnVehicle(selectedVehicleIndex, true);
}

void TarmavionDriveSessionController::PreviewVehicle(int index) {
    index = TarmavionVehicleRoster::ClampIndex(index);
    // Previewing the car that already stands there keeps it; with no car in the world, the same
    // index still spawns one.
    if (index == selectedVehicleIndex && TarmavionVehicleRuntime::ActiveVehicle()) return;
    SpawnVehicle(index, false);
}

void TarmavionDriveSessionController::CommitPreviewSelection() {
    const Car* vehicle = TarmavionVehicleRuntime::ActiveVehicle();
    if (!vehicle) return;
    // Read before StoreSelection writes the new index, or the comparison below would find no
    // change and the analytics would not be sent.
    const int savedBefore = UserDataService::GetSelectedVehicleIndex();
    StoreSelection(selectedVehicleIndex, *vehicle);
    UserDataService::SaveNow();
    if (selectedVehicleIndex == savedBefore) return;
    VehicleAnalytics::Selected(selectedVehicleIndex);
    VehicleAnalytics::Played(selectedVehicleIndex, Owner().OwningScene());
}

void TarmavionDriveSessionController::SetBehavior(int index) {
    selectedBehaviorIndex = std::max(index, 0);
}

// SetBehavior only remembers an index, with negative ones raised to 0; it takes effect when this
// passes it on.
void TarmavionDriveSessionController::InitBehavior() {
    Traxvel::SetBehavior(selectedBehaviorIndex);
}

void TarmavionDriveSessionController::SetMobileController(int index) {
    using Scheme = Traxvel_Settings::MobileController;
    // Joystick serves as the highest scheme, so the cast below only sees indices from 0 up to it.
    // Others are logged and the current scheme stays.
    if (index < 0 || index > static_cast<int>(Scheme::Joystick)) {
        return LogWarning("Unsupported mobile controller index: {}", index);
    }
    Traxvel::SetMobileController(static_cast<Scheme>(index));
}

void TarmavionDriveSessionController::SetQuality(int index) {
    GraphicsQualityPolicy::Apply(index);
}

void TarmavionDriveSessionController::RestartScene() {
    TarmavionSceneTransition::Load(Scenes::Active().Index());
}

void TarmavionDriveSessionController::Quit() {
    World::Current().RequestQuit();
}

// The index moves only with the car, so that a commit can never save one with the other's number.
void TarmavionDriveSessionController::SpawnVehicle(int index, bool saveSelection) {
    const TemplatePtr model = TarmavionVehicleRoster::TryGet(index);
    if (!model) return LogError("Vehicle index {} is not available.", index);

    const Pose pose = SpawnPose();
    // Taken before the new car is built, because afterwards the active vehicle may be the new one.
    const Ref<Car> previous = TarmavionVehicleRuntime::ActiveVehicle();
    Car* vehicle = nullptr;
    try {
        vehicle = &Traxvel::ProduceTraxvel(*model, pose.position, pose.rotation, true, true, true);
    } catch (const std::exception& failure) {
        // Nothing has been removed or stored yet, so after a failure the old car, its index and
        // the saved choice remain.
        return LogError("Failed to spawn vehicle '{}'. {}", model->Name(), failure.what());
    }
    if (previous) {
        // Until the frame ends it would be drawn, and collide, inside the new one.
        previous->Owner().SetActive(false);
        previous->Owner().Destroy();
    }

    selectedVehicleIndex = index;
    if (saveSelection) {
        StoreSelection(index, *vehicle);
        VehicleAnalytics::Played(index, Owner().OwningScene());
    }
    SpawnHooks::Current().connectPlates(vehicle->Owner());
    // Raised last, so that listeners find the old car gone, the index moved and the plates
    // connected.
    VehicleChanged.Raise(*vehicle, index);
}

void MainMenuVehicleBootstrap::OnStart() {
    Run(SpawnSavedVehicle());
}

Routine MainMenuVehicleBootstrap::SpawnSavedVehicle() {
    // Gives the scene a frame to start. If a car is active by then, it stays and the saved one is
    // not spawned.
    co_await NextFrame();
    if (!driveSession || TarmavionVehicleRuntime::ActiveVehicle()) co_return;
    if (TarmavionVehicleRoster::Count() == 0) co_return;
    // The saved index may not fit the roster, so it is clamped, and an empty roster has already
    // returned above. A successful Spawn stores the clamped index in its place.
    driveSession->selectedVehicleIndex =
        TarmavionVehicleRoster::ClampIndex(UserDataService::GetSelectedVehicleIndex());
    driveSession->Spawn();
}

}  // namespace Tarmavion
