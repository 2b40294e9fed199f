#pragma once

#include <memory>

#include "engine/scene/ref.h"
#include "engine/scene/template.h"
#include "modes/training/training_mode.h"

namespace Tarmavion {

class CrushBoostEffect;
class CrushImpactAudio;
class CrushImpactCamera;
class CrushLevel;
class CrushLevelCatalog;
class CrushVehicleImpact;

/// Destruction training in the city: numbered courses of things to smash, knock down and jump
/// through before a finish line and a time limit; rated in stars, paid and remembered.
///
/// It runs only when the menu's level grid launched it. Its levels are copied under its object,
/// whose heading also turns the top view.
class CrushMode final : public TrainingMode {
public:
    static constexpr const char* TitleKey = "crush.training.title";
    /// Game seconds between crossing the line and the end of the run.
    static constexpr double FinishDelay = 2.5;

    std::shared_ptr<const CrushLevelCatalog> catalog;
    engine::TemplatePtr boostEffectTemplate;  ///< optional jets for ramp launches

    CrushMode() : TrainingMode("Crush mode") {}

    /// Asks for a run from level `levelIndex` in the city. Ignored while a scene loads.
    static void Launch(int levelIndex);
    /// A launch is pending or running: the career, free roam and the spawner stand down.
    static bool CitySessionRequested();
    static int RequestedLevel();
    /// Forgets the launch. Also at start-up and when the main menu loads.
    static void ClearRequest();

    /// Only completed levels and the next one can be played.
    void StartLevel(int levelIndex);

    void Retry() override;
    void Next() override;
    void RefreshText() override;

    int LevelIndex() const { return index; }
    int Destruction() const { return destruction; }
    int MannequinsDown() const { return mannequinsDown; }
    int RewardCoins() const { return rewardCoins; }
    CrushLevel* Level() const { return level.Get(); }

private:
    bool LaunchPending() const override { return CitySessionRequested(); }
    void ForgetLaunch() const override { ClearRequest(); }
    bool HasModeReferences() const override;
    void PrepareSession() override;
    void StartRequestedLevel() override;
    void Evaluate(double now) override;
    void ReportExit() const override;
    void OnPauseChanged(bool nowPaused) override;
    void OnViewToggled() override;
    void OnDrivingChanged(bool driving) override;
    void RemoveRun();
    bool SpawnLevelCar();
    int CurrentRating() const;
    int SecondsLeft() const;
    void Finish(int earned);
    int LevelCount() const;
    int TimeLimit() const;

    engine::Ref<CrushLevel> level;
    engine::Ref<CrushVehicleImpact> impact;
    engine::Ref<CrushImpactAudio> impactAudio;
    engine::Ref<CrushImpactCamera> impactCamera;
    int index = 0;
    int destruction = 0;
    int mannequinsDown = 0;
    double finishAt = 0.0;
};

}  // namespace Tarmavion
