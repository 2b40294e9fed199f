#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/template.h"
#include "engine/ui/ui_fwd.h"
#include "modes/training/training_mode_actions.h"

namespace engine {
class RigidBody;
}

namespace Tarmavion {

class CrushBoostEffect;
class CrushImpactAudio;
class CrushImpactCamera;
class CrushLevel;
class CrushLevelCatalog;
class CrushVehicleImpact;
class ParkingTrainingHud;
class Traxvel_Camera;
class Traxvel_CarControllerV3;
class VehicleAccessController;

/// Destruction training in the city: numbered courses of things to smash, knock down and jump
/// through before a finish line and a time limit; rated in stars, paid and remembered.
///
/// It runs only when the menu's level grid launched it. Its levels are copied under its object,
/// whose heading also turns the top view.
class CrushMode final : public engine::Component, public ITrainingModeActions {
public:
    enum class Phase { Selection = 0, Running = 1, Result = 2 };

    static constexpr const char* TitleKey = "crush.training.title";
    /// Game seconds between crossing the line and the end of the run.
    static constexpr double FinishDelay = 2.5;

    std::shared_ptr<const CrushLevelCatalog> catalog;
    engine::TemplatePtr trainingCar;
    engine::Ref<Traxvel_Camera> drivingCamera;
    engine::Ref<engine::ui::CanvasGroup> controls;
    engine::Ref<VehicleAccessController> vehicleAccess;
    std::vector<engine::Ref<engine::Object>> hiddenControls;
    engine::Ref<ParkingTrainingHud> hud;
    engine::TemplatePtr boostEffectTemplate;  ///< optional jets for ramp launches

    /// Asks for a run from level `levelIndex` in the city. Ignored while a scene loads.
    static void Launch(int levelIndex);
    /// A launch is pending or running: the career, free roam and the spawner stand down.
    static bool CitySessionRequested();
    static int RequestedLevel();
    /// Forgets the launch. Also at start-up and when the main menu loads.
    static void ClearRequest();

    /// Only completed levels and the next one can be played.
    void StartLevel(int levelIndex);

    void Pause() override;
    void Resume() override;
    void ToggleView() override;
    void OpenMissions() override;
    void Exit() override;
    void Retry() override;
    void Next() override;
    void RefreshText() override;

    Phase CurrentPhase() const { return phase; }
    int LevelIndex() const { return index; }
    int Rating() const { return rating; }
    int Destruction() const { return destruction; }
    int MannequinsDown() const { return mannequinsDown; }
    int RewardCoins() const { return rewardCoins; }
    float Elapsed() const { return elapsed; }
    bool Paused() const { return paused; }
    CrushLevel* Level() const { return level.Get(); }
    Traxvel_CarControllerV3* Car() const { return car.Get(); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    engine::Routine StartSequence();
    bool HasReferences() const;
    void SetUpCamera();
    void LeaveToMenu();
    void RemoveRun();
    bool SpawnCar();
    void SetDriving(bool driving);
    void Evaluate(double now);
    int CurrentRating() const;
    int SecondsLeft() const;
    void Finish(int earned);
    void ClearPause();
    std::string Source() const;
    int LevelCount() const;
    int TimeLimit() const;

    engine::Ref<CrushLevel> level;
    engine::Ref<Traxvel_CarControllerV3> car;
    engine::Ref<engine::RigidBody> body;
    engine::Ref<CrushVehicleImpact> impact;
    engine::Ref<CrushImpactAudio> impactAudio;
    engine::Ref<CrushImpactCamera> impactCamera;
    Phase phase = Phase::Selection;
    int index = 0;
    int completed = 0;
    int destruction = 0;
    int mannequinsDown = 0;
    int rating = 0;
    int rewardCoins = 0;
    double startedAt = 0.0;
    double finishAt = 0.0;
    float elapsed = 0.0f;
    float timeScaleBeforePause = 1.0f;
    bool ownsCitySession = false;
    bool paused = false;
};

}  // namespace Tarmavion
