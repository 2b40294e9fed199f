/*
 * Keeps the scene's list of vehicles, follows which one the player drives, and passes camera,
 * dashboard, recording, slow-motion and teleport requests on to them. Signals subscribed in
 * OnEnable feed it: spawned cars go through Register, and a player's car may go on to
 * EnrollPlayer, while destroyed ones leave through Unregister. OnFrame compares the player's
 * vehicle with the previous one to announce a change. Recorders sit at or below this manager's own
 * object, and the list of them is rebuilt from there rather than kept up by hand.
 */
#include "vehicle_sim/core/scene_manager.h"

#include "engine/input/device.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "vehicle_sim/ai/ai_car_controller.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_sim/input/input_manager.h"
#include "vehicle_sim/replay/recorder.h"
#include "vehicle_sim/wheel/wheel.h"

using namespace engine;

namespace Tarmavion {
namespace {

using Car = Traxvel_CarControllerV3;

constexpr float SlowMotionScale = 0.2f;
constexpr float FreezeSeconds = 1.0f;

// Only a scale of exactly zero counts as a pause; the 0.2 of slow motion does not.
bool TimeStandsStill() {
    return Time::Scale() == 0.0f;
}

/// Lets a teleported car drop onto its wheels, and nothing else.
Routine Freeze(Ref<Car> vehicle) {
    // The vehicle must be alive when this starts, since it is used before the first wait. Vertical
    // speed is kept so that the car can still fall.
    for (float left = FreezeSeconds; left > 0.0f;) {
        left -= Time::Delta();
        // Repeated on each pass, so control handed back by other code during the hold does not
        // last.
        vehicle->canControl = false;
        RigidBody& body = vehicle->Rigid();
        body.SetVelocity({0.0f, body.Velocity().y, 0.0f});
        body.SetAngularVelocity({});
        co_await NextFrame();
        // The car may have been destroyed during the wait, so the reference is tested again before
        // its next use.
        if (!vehicle) co_return;
    }
    vehicle->canControl = true;
}

}  // namespace

void Traxvel_SceneManager::OnCreate() {
    const Traxvel_Settings& settings = Traxvel_Settings::Instance();
    if (settings.overrideFixedTimeStep) Time::SetStep(settings.fixedTimeStep);
    if (settings.overrideFPS) Device::Current().targetFrameRate = settings.maxFPS;
    if (settings.txUseTelemetry && settings.TxTraxvelTelemetry) {
        settings.TxTraxvelTelemetry->Instantiate(Pose{});
    }
    activePlayerCanvas = Scenes::Find<PlayerDashboard>();
    // A manager made on first use comes too late for the camera's own notice.
    activePlayerCamera = Scenes::Find<PlayerCamera>();
    // A manager created during a pause keeps the default of 1; storing 0 would make the end of
    // slow motion freeze the game.
    if (!TimeStandsStill()) orgDurationScale = Time::Scale();
    if (settings.lockAndUnlockCursor) Device::Current().cursorLocked = true;
}

// The handlers capture this manager, so they are collected in subscriptions, which OnDisable
// clears. That also keeps a disabled and re-enabled manager from handling a signal twice.
void Traxvel_SceneManager::OnEnable() {
    using Driver = Traxvel_AICarController;
    using Keys = Traxvel_InputManager;

    subscriptions += PlayerCamera::OnTraxvelCameraSpawned.Subscribe([this](Object& object) {
        if (PlayerCamera* camera = object.Get<PlayerCamera>()) activePlayerCamera = camera;
    });
    // If cars A and B spawn in that order with the flag set, B ends up as the player's.
    subscriptions += Car::OnTraxvelPlayerSpawned.Subscribe([this](Car& vehicle) {
        Register(vehicle);
        if (registerLastSpawnedVehicleAsPlayerVehicle) EnrollPlayer(vehicle);
    });
    subscriptions += Driver::OnTraxvelAISpawned.Subscribe([this](Driver& driver) {
        if (Car* vehicle = driver.CarController()) Register(*vehicle);
    });
    subscriptions +=
        Car::OnTraxvelPlayerDestroyed.Subscribe([this](Car& vehicle) { Unregister(&vehicle); });
    // A driver without a car passes null here, which Unregister accepts.
    subscriptions += Driver::OnTraxvelAIDestroyed.Subscribe(
        [this](Driver& driver) { Unregister(driver.CarController()); });
    subscriptions += Keys::ProcessOnSlowMotion.Subscribe([this](bool on) { SetSlowMotion(on); });
    subscriptions += Keys::ProcessOnRecord.Subscribe([this] { Record(); });
    subscriptions += Keys::ProcessOnReplay.Subscribe([this] { Play(); });
}

void Traxvel_SceneManager::OnDisable() {
    subscriptions.Clear();
}

void Traxvel_SceneManager::OnStart() {
    Run(FetchAllTerrains());
}

void Traxvel_SceneManager::OnFrame() {
    // Comparing once a frame also catches code that writes the public field directly. The previous
    // vehicle is kept while there is none, so going from A to none and back to A raises nothing,
    // while A to none to B raises once.
    if (activePlayerVehicle) {
        if (activePlayerVehicle != prevActivePlayerVehicle) OnVehicleChanged.Raise();
        prevActivePlayerVehicle = activePlayerVehicle;
    }
    if (disableUIWhenNoPlayerVehicle) VerifyCanvas();
    // Without a main camera the last one found stays in place.
    if (Camera* main = Camera::Main()) activeMainCamera = main;
    if (useRecord && !allRecorders.empty() && allRecorders.front()) {
        // The cast carries over the bare number, so the recorder's modes must keep the same values
        // as RecordMode.
        recordMode = static_cast<RecordMode>(allRecorders.front()->CurrentMode());
    }
}

/// Whoever paused the game is also the one to resume it.
void Traxvel_SceneManager::SetSlowMotion(bool on) const {
    // A request made during a pause is dropped, not remembered for later.
    if (!TimeStandsStill()) Time::SetScale(on ? SlowMotionScale : orgDurationScale);
}

// Registering a vehicle twice has no effect. With recording on, a recorder is made unless one
// already refers to this vehicle.
void Traxvel_SceneManager::Register(Car& vehicle) {
    if (std::ranges::find(allVehicles, Ref(vehicle)) != allVehicles.end()) return;
    allVehicles.push_back(vehicle);
    if (!useRecord) return;

    GatherRecorders();
    const auto recordsIt = [&](const auto& recorder) {
        return recorder->carController == &vehicle;
    };
    if (std::ranges::none_of(allRecorders, recordsIt)) {
        Owner().AddWith<Traxvel_Recorder>([&](auto& made) { made.carController = vehicle; });
    }
    // Besides clearing out orphans, this gathers the list again, which is how a recorder made just
    // above gets into allRecorders.
    Run(DropOrphanedRecorders());
}

// Also sweeps out references whose vehicles are already gone, so a null argument still tidies the
// list.
void Traxvel_SceneManager::Unregister(Car* vehicle) {
    std::erase_if(allVehicles, [&](const Ref<Car>& it) { return !it || it == vehicle; });
    if (useRecord) Run(DropOrphanedRecorders());
}

void Traxvel_SceneManager::GatherRecorders() {
    const std::vector<Traxvel_Recorder*> found = Owner().GetAllInChildren<Traxvel_Recorder>();
    allRecorders.assign(found.begin(), found.end());
}

Routine Traxvel_SceneManager::DropOrphanedRecorders() {
    // A vehicle announcing its destruction still exists at that moment, so its recorder is
    // examined a step later.
    co_await NextStep();
    GatherRecorders();
    std::erase_if(allRecorders, [](const Ref<Traxvel_Recorder>& recorder) {
        if (!recorder->carController) recorder->Destroy();
        return !recorder->carController;
    });
}

Routine Traxvel_SceneManager::FetchAllTerrains() {
    co_await NextStep();
    const std::vector<TerrainCollider*> found = Scenes::FindAll<TerrainCollider>();
    terrains.assign(found.begin(), found.end());
    // Stays false when the scene has no terrain, so false does not mean that the search is still
    // to come.
    terrainsInitialized = !terrains.empty();
}

void Traxvel_SceneManager::EnrollPlayer(Car& vehicle) {
    activePlayerVehicle = vehicle;
    if (activePlayerCamera) activePlayerCamera->SetTarget(vehicle);
    const CustomizationHook& customization = CustomizationHook::Current();
    // The hook is tested first because calling an empty std::function throws.
    if (loadCustomizationAtFirst && customization.LoadStats) customization.LoadStats(vehicle);
}

void Traxvel_SceneManager::EnrollPlayer(Car& vehicle, bool isControllable) {
    vehicle.AssignCanControl(isControllable);
    EnrollPlayer(vehicle);
}

// The overloads chain: the engine is set here, control in the next, and the shortest one enrolls
// last, so camera and customization meet a car already in its requested state.
void Traxvel_SceneManager::EnrollPlayer(Car& vehicle, bool isControllable, bool engineState) {
    vehicle.AssignEngine(engineState);
    EnrollPlayer(vehicle, isControllable);
}

// Control is taken away while the reference is still held. The camera is detached even when there
// was no vehicle.
void Traxvel_SceneManager::ProcessDeRegisterPlayer() {
    if (activePlayerVehicle) activePlayerVehicle->AssignCanControl(false);
    activePlayerVehicle = nullptr;
    if (activePlayerCamera) activePlayerCamera->DetachTarget();
}

void Traxvel_SceneManager::VerifyCanvas() {
    using enum PlayerDashboard::DisplayType;
    if (!activePlayerCanvas) return;
    const Car* vehicle = activePlayerVehicle.Get();
    if (!vehicle || !vehicle->canControl || !vehicle->ActiveAndEnabled()) {
        activePlayerCanvas->AssignDisplayType(Off);
    } else if (activePlayerCanvas->displayType != Customization) {
        activePlayerCanvas->displayType = Full;
    }
}

void Traxvel_SceneManager::SetBehavior(int behaviorIndex) {
    Traxvel_Settings& settings = Traxvel_Settings::Instance();
    settings.txOverrideBehavior = true;
    settings.behaviorSelectedIndex = behaviorIndex;
    // Raised after the settings are written, so that listeners read the new selection.
    OnBehaviorChanged.Raise();
}

void Traxvel_SceneManager::ChangeCamera() {
    if (activePlayerCamera) activePlayerCamera->ChangeCamera();
}

// Does nothing with recording off, and passes over recorders that are gone or have lost their
// vehicle.
void Traxvel_SceneManager::ForEachRecorder(void (Traxvel_Recorder::*action)()) {
    if (!useRecord) return;
    for (const Ref<Traxvel_Recorder>& recorder : allRecorders) {
        if (recorder && recorder->carController) (*recorder.*action)();
    }
}

void Traxvel_SceneManager::Record() {
    ForEachRecorder(&Traxvel_Recorder::Record);
}

void Traxvel_SceneManager::Play() {
    ForEachRecorder(&Traxvel_Recorder::Play);
}

void Traxvel_SceneManager::Stop() {
    ForEachRecorder(&Traxvel_Recorder::Stop);
}

void Traxvel_SceneManager::ProcessTransport(Vec3 position, Quat rotation) {
    if (!activePlayerVehicle) return;
    ProcessTransport(*activePlayerVehicle, position, rotation);
    // The hold belongs to this overload; the one that takes a vehicle moves it without freezing
    // it.
    Run(Freeze(activePlayerVehicle));
}

// Clears motion, gear, engine speed and throttle and applies the full brake, so nothing from
// before the move carries the car away from its new place.
void Traxvel_SceneManager::ProcessTransport(Car& vehicle, Vec3 position, Quat rotation) {
    RigidBody& body = vehicle.Rigid();
    body.SetVelocity({});
    body.SetAngularVelocity({});
    body.Teleport({position, rotation});

    vehicle.currentGear = 0;
    vehicle.engineRPM = vehicle.minEngineRPM;
    vehicle.throttleSignal = 0.0f;
    vehicle.brakeSignal = 1.0f;
    for (const Ref<Traxvel_WheelCollider>& wheel : vehicle.AllWheelColliders()) {
        wheel->WheelCollider().motorTorque = 0.0f;
        wheel->WheelCollider().StopSpinning();  // or they would drive the car off as it lands
    }
}

}  // namespace Tarmavion
