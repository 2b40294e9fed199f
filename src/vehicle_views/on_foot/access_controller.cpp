/*
 * Moves the player between the car's seat and a walker on foot, and decides when a change is
 * allowed. OnCreate builds the walker, its camera and the HUD; the E key and the HUD lead to
 * Interact, which checks CanEnter or CanExit and starts the GetIn or GetOut routine. Modal screens
 * and the drone both go through SetBlock, which withholds control until neither blocks.
 * BindVehicle ties this to the active car and has to undo the old car's state before it takes the
 * new one.
 */
#include "vehicle_views/on_foot/access_controller.h"

#include "engine/animation/animator.h"
#include "engine/animation/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/driver/driver_pose_controller.h"
#include "vehicle_views/drone/drone_controller.h"
#include "vehicle_views/drone/drone_manager.h"
#include "vehicle_views/on_foot/access_hud.h"
#include "vehicle_views/on_foot/character.h"
#include "vehicle_views/on_foot/parking_brake.h"

namespace Tarmavion {

using namespace engine;
using Norvexa::Drone::DroneManager;

namespace {

constexpr AnimatorParameter SpeedParameter{"Speed"};
constexpr int CharacterCameraPriority = 30;
constexpr double HudInterval = 0.2;  // real seconds

}  // namespace

VehicleAccessController* VehicleAccessController::Instance() {
    return PerRun<Ref<VehicleAccessController>>().Get();
}

Object* VehicleAccessController::CharacterTransform() const {
    return character ? &character->Owner() : nullptr;
}

OnFootCharacterInput* VehicleAccessController::Input() const {
    return character ? character->input.Get() : nullptr;
}

void VehicleAccessController::OnCreate() {
    // One whose scene is on its way out is no rival.
    if (Instance() && Instance()->ActiveAndEnabled() &&
        Instance()->Owner().OwningScene() == Owner().OwningScene()) {
        return SetEnabled(false);
    }
    PerRun<Ref<VehicleAccessController>>() = *this;
    settings = VehicleAccessSettings::Load();
    if (!settings || !settings->characterTemplate || !settings->cameraTemplate ||
        !settings->hudTemplate) {
        LogError("The vehicle access templates are not configured.");
        return SetEnabled(false);
    }

    characterHolder = Owner().AddChild("Local Driver");
    // Inactive before the walker is made beneath it, so the walker stays out of sight until
    // PutOnFoot activates the holder.
    characterHolder->SetActive(false);
    character =
        settings->characterTemplate->Instantiate(characterHolder.Get()).Get<OnFootCharacter>();
    character->CacheReferences();

    characterCamera = settings->cameraTemplate->Instantiate(&Owner()).Get<VirtualCamera>();
    characterCamera->follow = character->cameraTarget;
    characterCamera->priority = CharacterCameraPriority;
    characterCamera->Owner().SetActive(false);

    hud = settings->hudTemplate->Instantiate(&Owner()).Get<VehicleAccessHud>();
    hud->Bind(*this);
    hud->Owner().SetActive(false);
    if (!parkingBrake) parkingBrake = Owner().Add<VehicleAccessParkingBrake>();
}

void VehicleAccessController::OnEnable() {
    notices +=
        TarmavionVehicleRuntime::VehicleChanged.Subscribe([this] { RefreshVehicleBinding(); });
    DroneManager* drones = DroneManager::instance();
    if (!drones) return;
    const auto follow = [this](bool flying) {
        // SetBlock sets droneActive, which the next line reads, so it has to come first.
        SetBlock(droneActive, flying);
        characterCamera->Owner().SetActive(onFoot && !droneActive);
    };
    notices += drones->OnStateChanged.Subscribe(follow);
    // The drone may already be flying when this is enabled, so its present state is applied once
    // by hand.
    follow(drones->IsFlying());
}

void VehicleAccessController::OnDisable() {
    notices.Clear();
    // Cleared before ReturnToDriving, which leaves the control roots hidden while Blocked() is
    // true.
    droneActive = false;
    // When the scene ends, what it made may be gone already.
    if (!character || !characterCamera || !hud || !parkingBrake) return;
    ReturnToDriving();
    hud->Owner().SetActive(false);
    if (vehicle) vehicle->canControl = true;
}

void VehicleAccessController::OnFrame() {
    // A standalone walker may go on without a car; otherwise losing the car ends the walk or the
    // running transition.
    if (!vehicle && !standaloneOnFoot) {
        if (onFoot || transitioning) ReturnToDriving();
        return hud->Owner().SetActive(false);
    }
    // The key is consumed only if Interact acted, so a press that does nothing remains for other
    // readers.
    if (engine::Input::Pressed(Key::E) && Interact()) engine::Input::Consume(Key::E);
    if (Time::Real() < nextUiCheck) return;
    nextUiCheck = Time::Real() + HudInterval;
    RefreshHud();
}

void VehicleAccessController::RefreshVehicleBinding() {
    if (character) BindVehicle(TarmavionVehicleRuntime::ActiveVehicle());
}

void VehicleAccessController::BindVehicle(Traxvel_CarControllerV3* active) {
    if (vehicle == active) return;
    // Read before ReturnToDriving, whose PutInSeat clears onFoot.
    const bool staysOnFoot = standaloneOnFoot && onFoot;
    // Runs while vehicle and seatedDriverRenderers still belong to the old car, so that its door,
    // driver and camera get their former state back.
    ReturnToDriving();

    vehicle = active;
    if (vehicle) side = DriverSide::Of(*vehicle);
    GatherSeatedDriver();
    drivingCamera = TarmavionVehicleRuntime::ActiveCamera();
    drivingCameraWasEnabled = drivingCamera && drivingCamera->Enabled();
    hud->Owner().SetActive(vehicle && !Blocked());
    characterTeleport = true;
    RefreshHud();

    if (staysOnFoot) StartOnFoot(character->Owner().Position(), character->Owner().Rotation());
    // A car bound during a block has to be blocked here, since SetBlock acts only when Blocked()
    // changes.
    if (!Blocked()) return;
    GiveControl(!onFoot);
    HideControls();
}

// Notes the forcedOff of the driver's renderers so that ShowSeatedDriver can put back the same
// value. It has to run while the driver is shown, or the hidden state would be taken for the
// original one.
void VehicleAccessController::GatherSeatedDriver() {
    seatedDriverRenderers.clear();
    if (!vehicle) return;
    const auto note = [this](Renderer* renderer) {
        if (renderer) seatedDriverRenderers.push_back({renderer, renderer->forcedOff});
    };
    for (const DriverPoseController* driver :
         vehicle->Owner().GetAllInChildren<DriverPoseController>(Inactive::Include)) {
        for (const Ref<Renderer>& renderer : driver->vehicleBodyMeshRenderers) note(renderer.Get());
        if (driver->vehicleBodyMeshRenderers.empty()) {
            std::ranges::for_each(driver->Owner().GetAllInChildren<Renderer>(Inactive::Include),
                                  note);
        }
    }
}

bool VehicleAccessController::CanExit() const {
    if (!Free() || onFoot || !vehicle || !vehicle->canControl) return false;
    const float limit = settings->maximumExitSpeedKmh;
    // Compares squares, so the km/h limit is divided by 3.6 squared: 20 km/h gives about 400 /
    // 12.96 = 30.9, a speed of 5.56 m/s. The exit search stands last, so it runs only after the
    // other checks pass.
    return LengthSquared(vehicle->Rigid().Velocity()) <= (limit * limit + 0.001f) / 12.96f &&
           TryFindExit(*vehicle, side, *character->capsule);
}

bool VehicleAccessController::CanEnter() const {
    if (!Free() || !onFoot || !vehicle) return false;
    const Vec3 door = vehicle->Owner().TransformPoint(side.exitLocalPosition);
    return Distance(character->Owner().Position(), door) <= settings->interactionDistance &&
           Length(vehicle->Rigid().Velocity()) <= settings->maximumEntrySpeed;
}

bool VehicleAccessController::CanLaunchDrone() const {
    const DroneManager* drones = DroneManager::instance();
    return Free() && onFoot && Time::Scale() > 0.0f && drones && drones->drone &&
           drones->drone->Owner().Get<RigidBody>() && drones->canvas;
}

bool VehicleAccessController::Interact() {
    // The routines wait in game seconds, so none is started while time stands still.
    if (!Free() || !vehicle || Time::Scale() <= 0.0f) return false;
    const bool acts = onFoot ? CanEnter() : CanExit();
    if (acts) transition = Run(onFoot ? GetIn() : GetOut());
    RefreshHud();
    return acts;
}

void VehicleAccessController::LaunchDrone() {
    if (CanLaunchDrone()) DroneManager::Enable(character->Owner().Position() + Axis::Up * 4.0f);
}

void VehicleAccessController::SetGameplayInputBlocked(bool blocked) {
    if (character) SetBlock(gameplayInputBlocked, blocked);
}

// Works on the combined block: with a modal screen open, starting the drone changes no more than
// its own flag, and closing the screen gives nothing back until the drone has stopped as well.
void VehicleAccessController::SetBlock(bool& reason, bool on) {
    const bool before = Blocked();
    reason = on;
    if (Blocked() == before) return;

    EnableCharacter(!on);
    if (on) {
        // Remembers what canControl was, so a car that had no control before the block gets none
        // after it.
        if (vehicle) vehicleControlBeforeBlock = std::exchange(vehicle->canControl, false);
        if (character->animator) character->animator->SetFloat(SpeedParameter, 0.0f);
        HideControls();
    } else {
        // During a transition the car gets no control here; the routine hands it over itself if
        // the player ends up in the seat.
        GiveControl(!onFoot && !transitioning && vehicleControlBeforeBlock);
        if (!onFoot) RestoreVehiclePresentation();
    }
    hud->Owner().SetActive(!on && (onFoot || vehicle));
    RefreshHud();
}

void VehicleAccessController::RefreshHud() {
    hud->Refresh(onFoot, CanEnter(), transitioning, CanExit());
}

// Describes the walker on foot and the driver's place in the car otherwise. Without a car it
// returns early, so a pending teleport stays set and goes out with the next full report.
QRX::Multiplayer::CharacterMotionState VehicleAccessController::CaptureCharacter() {
    if (!vehicle) return {};
    const Object &walker = character->Owner(), &car = vehicle->Owner();
    return {.HasValue = true,
            .IsOnFoot = onFoot,
            .IsTeleport = std::exchange(characterTeleport, false),
            .Grounded = character->Grounded(),
            .IsCrouched = onFoot && character->IsCrouched(),
            .Position = onFoot ? walker.Position() : car.TransformPoint(side.driverLocalPosition),
            .Yaw = (onFoot ? walker : car).EulerAngles().y,
            .Velocity =
                onFoot && character->capsule->Enabled() ? character->capsule->Velocity() : Vec3(),
            .Speed = onFoot && character->animator ? character->animator->GetFloat(SpeedParameter)
                                                   : 0.0f};
}

}  // namespace Tarmavion
