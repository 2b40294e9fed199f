/*
 * Drives a training session from the city's start to the return to the menu. `OnCreate` enables
 * only the instance that has a pending launch in the city; `StartSequence` then checks references,
 * prepares the mode, starts the level and keeps evaluating it. `phase` and `paused` are the shared
 * state that the HUD actions change and the loop reads. Pausing leaves `phase` at Running, so code
 * that needs a moving game tests both.
 */
#include "modes/training/training_mode.h"

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "modes/training/parking_training_hud.h"
#include "shell/scenes/scene_names.h"
#include "shell/scenes/scene_transition.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/traxvel.h"
#include "vehicle_views/cameras/driving_camera.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion {

using engine::Routine;
using engine::Time;
using engine::Vec3;

namespace {

constexpr double EvaluationSeconds = 0.1;

}  // namespace

void TrainingMode::OnCreate() {
    const engine::Scene* scene = Owner().OwningScene();
    ownsCitySession = LaunchPending() && scene && scene->Name() == SceneNames::City;
    SetEnabled(ownsCitySession);
}

void TrainingMode::OnStart() {
    Run(StartSequence());
}

void TrainingMode::OnDestroy() {
    if (paused) Time::SetScale(ScaleAfterPause());
    // An instance that did not take the launch over leaves the request alone.
    if (ownsCitySession) ForgetLaunch();
}

bool TrainingMode::HasReferences() const {
    return trainingCar && drivingCamera && controls && vehicleAccess && hud && HasModeReferences();
}

void TrainingMode::LeaveToMenu() {
    TarmavionSceneTransition::Load(SceneNames::MainMenu);
}

Routine TrainingMode::StartSequence() {
    if (!HasReferences()) {
        engine::LogError("{} is missing scene references.", name);
        LeaveToMenu();
        co_return;
    }
    co_await engine::NextFrame();
    vehicleAccess->SetEnabled(false);
    for (const auto& hidden : hiddenControls) {
        if (hidden) hidden->SetActive(false);
    }
    PrepareSession();
    hud->Bind(*this);
    StartRequestedLevel();
    if (phase != Phase::Running) co_return;
    hud->Owner().SetActive(true);
    while (true) {
        // The loop outlives a single run: it idles while paused or outside Running and picks up
        // again when a new run sets the phase.
        co_await engine::Seconds(EvaluationSeconds);
        if (phase == Phase::Running && !paused) Evaluate(Time::Now());
    }
}

void TrainingMode::RemoveCar() {
    if (car) {
        // Deregisters while the car still exists, then destroys it.
        Traxvel::ProcessDeRegisterPlayerVehicle();
        car->Owner().SetActive(false);
        car->Owner().Destroy();
    }
    car = nullptr;
    body = nullptr;
}

bool TrainingMode::SpawnCar(const engine::Template& vehicle, Vec3 position, engine::Quat rotation) {
    car = &Traxvel::ProduceTraxvel(vehicle, position, rotation, true, true, false);
    // On failure `car` stays set, so `RemoveCar` can still take the spawned object away.
    body = car ? &car->Rigid() : nullptr;
    if (body) return true;
    engine::LogError("{} could not spawn its vehicle.", name);
    return false;
}

void TrainingMode::SetDriving(bool driving) {
    controls->alpha = driving ? 0.78f : 0.0f;
    controls->blocksPointer = driving;
    controls->interactable = driving;
    OnDrivingChanged(driving);
    if (!car || !body) return;
    car->AssignCanControl(driving);
    if (!driving && !body->IsKinematic()) {
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
    }
    body->SetKinematic(!driving);
    if (driving) car->ProcessStartEngine(true);
}

void TrainingMode::ClearPause() {
    // Without a pause the game's time scale must stay untouched, as the stored one may be from an
    // earlier pause.
    if (!paused) return;
    paused = false;
    OnPauseChanged(false);
    Time::SetScale(ScaleAfterPause());
    if (hud) hud->ShowPause(false);
}

void TrainingMode::Pause() {
    if (phase != Phase::Running || paused) return;
    paused = true;
    OnPauseChanged(true);
    // Read before the scale drops to 0. The guard above keeps a second call from storing that 0 as
    // the scale to return to.
    timeScaleBeforePause = Time::Scale();
    Time::SetScale(0.0f);
    controls->blocksPointer = false;
    controls->interactable = false;
    hud->ShowPause(true);
}

void TrainingMode::Resume() {
    if (!paused) return;
    ClearPause();
    // `ClearPause` does not touch the controls, so they come back here, and only for a running
    // level.
    controls->blocksPointer = controls->interactable = phase == Phase::Running;
}

void TrainingMode::OpenMissions() {
    ClearPause();
    phase = Phase::Selection;
    SetDriving(false);
    RefreshText();
}

void TrainingMode::ToggleView() {
    if (phase != Phase::Running || !drivingCamera) return;
    OnViewToggled();
    using Mode = Traxvel_Camera::CameraMode;
    drivingCamera->camMode = drivingCamera->camMode == Mode::TOP ? Mode::TPS : Mode::TOP;
}

std::string TrainingMode::Source() const {
    // Tested first, because a paused level is still in the Running phase and would read as
    // "driving".
    if (paused) return "pause";
    switch (phase) {
        case Phase::Result: return "result";
        case Phase::Running: return "driving";
        case Phase::Selection: break;
    }
    return "selection";
}

void TrainingMode::Exit() {
    if (TarmavionSceneTransition::IsLoading()) return;
    // Reported before the pause is cleared, so that `Source` can still answer "pause".
    ReportExit();
    ClearPause();
    LeaveToMenu();
}

}  // namespace Tarmavion
