/*
 * Carries a destruction course from the menu's request to its result screen. The request lives
 * outside any scene, so it survives the load into the city, where StartLevel copies the level
 * template, spawns a car and attaches the impact parts to it. While the phase is Running, Evaluate
 * reads the level's figures and ends the run through Finish, which pays, records and reports it.
 * RefreshText draws the screen for the current phase, so phase and figures must be set before it
 * is called.
 */
#include "modes/crush/crush_mode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/virtual_camera.h"
#include "engine/core/text_format.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/per_run.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "localization/ui_localization.h"
#include "modes/crush/crush_analytics.h"
#include "modes/crush/crush_boost_effect.h"
#include "modes/crush/crush_impact_audio.h"
#include "modes/crush/crush_impact_camera.h"
#include "modes/crush/crush_level.h"
#include "modes/crush/crush_level_catalog.h"
#include "modes/crush/crush_vehicle_impact.h"
#include "modes/training/parking_training_hud.h"
#include "modes/training/rules/training_level_rewards.h"
#include "player_data/progression/player_progression.h"
#include "player_data/wallet.h"
#include "shell/scenes/scene_names.h"
#include "shell/scenes/scene_transition.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_views/cameras/driving_camera.h"

namespace Tarmavion {

using engine::Time;
using engine::Vec3;
using QRX::Localization::QrxUiLocalization;

namespace {

// Stands for a finish line not yet crossed. No finite clock value reaches it, so `now >= finishAt`
// stays false until a crossing is accepted.
constexpr double Endless = std::numeric_limits<double>::infinity();

/// The launch the menu asked for; it outlives the scene that asked.
struct CrushLaunch {
    int requestedLevel = -1;
    engine::Subscription menuWatch;
};

CrushLaunch& Launched() {
    return engine::PerRun<CrushLaunch>();
}

}  // namespace

void CrushMode::Launch(int levelIndex) {
    if (TarmavionSceneTransition::IsLoading()) return;
    CrushLaunch& launch = Launched();
    launch.requestedLevel = levelIndex;
    // Reaching the main menu drops the request; otherwise CitySessionRequested would go on
    // reporting a session after the player had left.
    launch.menuWatch = engine::Scenes::OnLoaded().Subscribe([](engine::Scene& scene) {
        if (scene.Name() == SceneNames::MainMenu) ClearRequest();
    });
    // A refused load must not leave the request standing either.
    if (!TarmavionSceneTransition::Load(SceneNames::City)) ClearRequest();
}

bool CrushMode::CitySessionRequested() {
    return Launched().requestedLevel >= 0;
}

int CrushMode::RequestedLevel() {
    return Launched().requestedLevel;
}

void CrushMode::ClearRequest() {
    CrushLaunch& launch = Launched();
    launch.requestedLevel = -1;
    launch.menuWatch = {};
}

bool CrushMode::HasModeReferences() const {
    return catalog && catalog->Count() > 0 && drivingCamera->actualCamera;
}

int CrushMode::LevelCount() const {
    return catalog ? catalog->Count() : 0;
}

int CrushMode::TimeLimit() const {
    return level ? level->TimeLimit() : 0;
}

void CrushMode::PrepareSession() {
    Traxvel_Camera& camera = *drivingCamera;
    camera.TPSCollision = false;
    camera.useOcclusion = false;
    engine::Object& rig = drivingCamera->actualCamera->Owner();
    impactCamera = &rig.GetOrAdd<CrushImpactCamera>();
    camera.useTopCameraMode = true;
    camera.useOrthoForTopCamera = true;
    // This object's heading becomes the camera's yaw: facing +Z gives atan2(0, 1) = 0 degrees,
    // facing +X gives atan2(1, 0) = 90.
    const Vec3 ahead = Owner().Rotation() * Vec3(0.0f, 0.0f, 1.0f);
    camera.topCameraAngle = {80.0f, glm::degrees(std::atan2(ahead.x, ahead.z)), 0.0f};
    camera.minimumOrtSize = 11.0f;
    camera.maximumOrtSize = 17.0f;
    camera.topCameraDistance = 28.0f;
    camera.maximumZDistanceOffset = 3.0f;
    // Cached because StartLevel uses it as the unlock limit; Finish refreshes it after each
    // result.
    completed = catalog->CompletedLevels();
}

void CrushMode::StartRequestedLevel() {
    // With 3 of 10 levels completed, a request for index 7 becomes 3, the first one without a
    // star; with all 10 completed the bound is 9. The clamp needs a catalog that is not empty, as
    // HasModeReferences demands.
    StartLevel(std::clamp(RequestedLevel(), 0, std::min(completed, LevelCount() - 1)));
}

void CrushMode::RemoveRun() {
    RemoveCar();
    // Cleared so that the pause and driving callbacks find nothing to act on between runs.
    impact = nullptr;
    impactAudio = nullptr;
    if (level) {
        level->Owner().SetActive(false);
        level->Owner().Destroy();
    }
    level = nullptr;
}

bool CrushMode::SpawnLevelCar() {
    const engine::Pose spawn = level->Spawn();
    // A level's own vehicle takes precedence over the shared training car.
    const engine::TemplatePtr& vehicle = level->Vehicle() ? level->Vehicle() : trainingCar;
    if (!SpawnCar(*vehicle, spawn.position, spawn.rotation)) {
        LeaveToMenu();
        return false;
    }
    // The impact component looks for a rigid body on its own object and adds one if there is none,
    // so it has to sit on the object that holds the car's body.
    engine::Object& holder = body->Owner();
    impact = &holder.Add<CrushVehicleImpact>();
    impact->BindCamera(impactCamera.Get());
    impactAudio = &holder.Add<CrushImpactAudio>();
    const Traxvel_Settings& settings = Traxvel_Settings::Instance();
    impactAudio->Initialize(settings.audioMixer, settings.maxCrashClipVolume);
    impact->BindAudio(impactAudio.Get());
    if (boostEffectTemplate) {
        engine::Object& jets = boostEffectTemplate->Instantiate(&holder);
        impact->BindBoostEffect(jets.Get<CrushBoostEffect>());
    }
    drivingCamera->SetTarget(*car);
    drivingCamera->camMode = Traxvel_Camera::CameraMode::TPS;
    return true;
}

void CrushMode::StartLevel(int levelIndex) {
    // An index equal to `completed` is allowed, being the next unpassed level: with 3 completed,
    // indices 0 to 3 can start.
    if (levelIndex < 0 || levelIndex >= LevelCount() || levelIndex > completed) return;
    ClearPause();
    RemoveRun();
    index = levelIndex;
    engine::Object& copy = catalog->Item(levelIndex)->Instantiate(&Owner());
    level = copy.Get<CrushLevel>();
    if (!level || !SpawnLevelCar()) return;
    elapsed = 0.0f;
    rating = rewardCoins = destruction = mannequinsDown = 0;
    startedAt = Time::Now();
    finishAt = Endless;
    phase = Phase::Running;
    SetDriving(true);
    RefreshText();
    CrushAnalytics::LevelStarted(index, CrushLevelCatalog::BestRating(index) > 0);
}

void CrushMode::OnDrivingChanged(bool driving) {
    // Outside driving the component is bound to no level, which stops its sound and makes it
    // ignore further hits.
    if (impact && car && body) impact->Bind(driving ? level.Get() : nullptr);
}

int CrushMode::CurrentRating() const {
    const int measured = level ? level->PerformanceRating(destruction, mannequinsDown) : 0;
    // Crossing the line in time is worth at least one star, even when the measured destruction
    // earns none.
    return std::isinf(finishAt) ? measured : std::max(1, measured);
}

int CrushMode::SecondsLeft() const {
    // Rounds up, so 58.2 s into a 60 s limit shows 2, and 0 appears only once the limit is
    // reached.
    return static_cast<int>(std::ceil(static_cast<float>(TimeLimit()) - elapsed));
}

void CrushMode::Evaluate(double now) {
    const int limit = TimeLimit();
    // Capped at the limit, which keeps the countdown from going negative and lets RefreshText
    // recognise an expired run.
    elapsed = std::min(static_cast<float>(limit), static_cast<float>(now - startedAt));
    if (level) level->Measure(destruction, mannequinsDown);
    if (level && std::isinf(finishAt)) {
        // The moment of crossing is compared, not the moment of this check, so a late check does
        // not cost the player the finish. Crossing 59.9 s into a 60 s run ends it at 62.4 s, and
        // destruction still counts during that delay.
        const double crossed = level->FinishCrossedAt();
        if (crossed <= startedAt + limit) finishAt = crossed + FinishDelay;
    }
    const int current = CurrentRating();
    const bool carGone = !car || !body;
    // The limit ends only runs that have not crossed; after a crossing `finishAt` decides. A lost
    // car ends the run at once, with no stars before the line and at least one after it.
    if ((std::isinf(finishAt) && elapsed >= static_cast<float>(limit)) || now >= finishAt ||
        carGone) {
        return Finish(std::isinf(finishAt) ? 0 : std::max(1, current));
    }
    hud->UpdateCrushDriving(SecondsLeft(), destruction, current, mannequinsDown, *level);
}

void CrushMode::Finish(int earned) {
    // Lets each run be paid and recorded only once.
    if (phase != Phase::Running) return;
    phase = Phase::Result;
    rating = earned;
    const bool carGone = !car || !body;
    SetDriving(false);
    rewardCoins = TrainingLevelRewards::Grant(TrainingLevelRewards::CrushCoins(index, rating));
    bool firstCompletion = false;
    if (rating > 0) {
        Progression::PlayerProgression::Record(Progression::QuestKind::CrushStars, rating,
                                               rating * 15, false);
        // Must be read before RecordRating, which raises the best and would make a first pass look
        // like a repeat.
        firstCompletion = CrushLevelCatalog::BestRating(index) == 0;
    }
    CrushLevelCatalog::RecordRating(index, rating);
    const char* reason = rating > 0 ? "finish_line" : carGone ? "vehicle_missing" : "time_limit";
    CrushAnalytics::LevelFinished(index, rating, elapsed, destruction, mannequinsDown,
                                  firstCompletion, reason);
    // A new star can unlock the next level, and Next is turned down by StartLevel if this count is
    // stale.
    completed = catalog->CompletedLevels();
    RefreshText();
}

void CrushMode::OnPauseChanged(bool nowPaused) {
    if (impactAudio) impactAudio->SetPaused(nowPaused);
    if (nowPaused && impactCamera) impactCamera->ClearImpact();
}

void CrushMode::OnViewToggled() {
    if (impactCamera) impactCamera->ClearImpact();
}

void CrushMode::Retry() {
    // Reported before StartLevel, which resets the figures being sent.
    CrushAnalytics::LevelRestarted(index, Source(), elapsed, destruction, mannequinsDown);
    StartLevel(index);
}

void CrushMode::Next() {
    if (phase == Phase::Result && rating > 0 && index + 1 < LevelCount()) StartLevel(index + 1);
}

void CrushMode::ReportExit() const {
    CrushAnalytics::LevelExited(index, Source(), elapsed, destruction, mannequinsDown);
}

void CrushMode::RefreshText() {
    const int count = LevelCount();
    switch (phase) {
        case Phase::Result: {
            std::string title;
            if (rating <= 0) {
                // A zero rating comes from running out of time or losing the car. Evaluate caps
                // the time at the limit, so anything below it means the car was lost.
                title = ParkingTrainingHud::Text(
                    elapsed >= static_cast<float>(TimeLimit()) ? "expired" : "crashed");
            } else if (index == count - 1) {
                // The last level opens only when all levels before it have a star, so passing it
                // means that every level is passed.
                title = QrxUiLocalization::Text("crush.training.all_passed");
            } else {
                title = ParkingTrainingHud::Text("passed");
            }
            hud->ShowChallengeResult(index, count, rating, elapsed, title,
                                     QrxUiLocalization::Text("crush.training.destruction"),
                                     engine::FormatComposite("{0}%", destruction), rewardCoins);
            return;
        }
        case Phase::Running:
            if (!level) return;
            hud->ShowCrushDriving(index, count, std::max(0, SecondsLeft()), destruction,
                                  CurrentRating(), mannequinsDown, *level);
            if (paused) hud->ShowPause(true);
            return;
        case Phase::Selection:
            // The callback captures this mode, so it must not be called after the mode is gone.
            hud->ShowMissions(count, completed, index, TitleKey, &CrushLevelCatalog::BestRating,
                              [this](int levelIndex) { StartLevel(levelIndex); });
            return;
    }
}

}  // namespace Tarmavion
