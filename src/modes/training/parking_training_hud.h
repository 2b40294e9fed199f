#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"
#include "modes/shared/rules/career_parking_rules.h"
#include "modes/training/parking_mission_catalog.h"

namespace Tarmavion {

class ITrainingModeActions;
class ParkingMissionSelection;

/// What a destruction level tells the HUD of its objectives.
class ICrushObjectives {
public:
    virtual int RingCount() const = 0;
    virtual int RingsCleared() const = 0;
    virtual int MannequinCount() const = 0;

protected:
    ~ICrushObjectives() = default;
};

/// The one screen of both level-based trainings: the level grid, the driving overlay, the pause
/// panel and the result panel with its star reveal. It never changes a run: its buttons call the
/// bound mode, and the mode calls its show and update operations. Escape, also a phone's back
/// key, presses the pause button while it is shown and Resume on the pause panel.
class ParkingTrainingHud final : public engine::Component,
                                 public QRX::Localization::IQrxLocalizationOwner {
public:
    static constexpr engine::Color Danger = engine::Color::Bytes(229, 85, 75, 255);
    static constexpr float HoldSeconds = 2.0f;
    static constexpr float HintSeconds = 4.0f;

    /// Chance that Restart, or the result's Menu, shows an interstitial first.
    float leaveInterstitialChance = 0.75f;

    engine::Ref<ParkingMissionSelection> selection;
    engine::Ref<engine::Object> driving, pause, result;
    // Driving.
    engine::Ref<engine::ui::Label> level, hitCount, hint, timer;
    std::vector<engine::Ref<engine::ui::Image>> liveStars;
    engine::Ref<engine::ui::Button> pauseButton, cameraButton;
    engine::Ref<engine::Object> hintPanel, parkingImpactIcon, parkingSensors;
    engine::Ref<engine::Object> crushObjectives, crushRingObjective;
    engine::Ref<engine::ui::Label> crushRings, crushDummies, crushDestruction;
    engine::Ref<engine::Object> hold;
    engine::Ref<engine::ui::Image> holdFill;
    engine::Ref<engine::ui::Label> holdValue, holdLabel;
    // Pause.
    engine::Ref<engine::ui::Label> pauseTitle;
    engine::Ref<engine::ui::Button> resume, pauseRetry, pauseLevels, pauseExit;
    engine::Ref<engine::ui::Label> resumeLabel, pauseRetryLabel, pauseLevelsLabel, pauseExitLabel;
    // Result.
    engine::Ref<engine::ui::CanvasGroup> resultGroup;
    engine::Ref<engine::Object> resultPanel, resultReward;
    engine::Ref<engine::ui::Label> resultCourse, resultTitle, resultTimeLabel, resultTime;
    engine::Ref<engine::ui::Label> resultConesLabel, resultCones, resultRewardAmount;
    std::vector<engine::Ref<engine::ui::Image>> resultStars;
    engine::Ref<engine::ui::Button> resultMenu, resultLevels, resultRetry, resultNext;
    engine::Ref<engine::ui::Label> resultMenuLabel, resultLevelsLabel, resultRetryLabel,
        resultNextLabel;

    /// Wires the buttons to the mode. Works before the HUD is first shown.
    void Bind(ITrainingModeActions& mode);
    /// The phrase of "parking.training." and `key`.
    static std::string Text(std::string_view key);
    static void ShowStars(const std::vector<engine::Ref<engine::ui::Image>>& images, int rating);

    /// The level grid of parking training.
    void ShowMissions(int completed, int selected, std::function<void(int)> start);
    /// The level grid of another training, with its own count, title and ratings.
    void ShowMissions(int count, int completed, int selected, std::string titleKey,
                      std::function<int(int)> bestRating, std::function<void(int)> start);

    using BayFit = Career::CareerParkingRules::BayFit;

    /// `fit` is how the car stands against the bay: while its middle is in the bay but it does
    /// not fit, the hint says why.
    void ShowDriving(int index, int count, const ParkingMissionCatalog::Mission& mission,
                     bool heading, int seconds, int hits, float elapsed, bool facingWrongWay,
                     BayFit fit = BayFit::Away);
    void UpdateDriving(int seconds, int hits, float held, int rating, float elapsed,
                       bool facingWrongWay, BayFit fit = BayFit::Away);
    void ShowCrushDriving(int index, int count, int seconds, int destruction, int rating, int down,
                          const ICrushObjectives& objectives);
    void UpdateCrushDriving(int seconds, int destruction, int rating, int down,
                            const ICrushObjectives& objectives);

    void ShowPause(bool visible);
    void ShowResult(int index, int count, int rating, float elapsed, int hits, int completed,
                    bool crashed, int rewardCoins);
    void ShowChallengeResult(int index, int count, int rating, float elapsed,
                             std::string_view title, std::string_view statLabel,
                             std::string_view statValue, int rewardCoins);

    bool ActionPending() const { return static_cast<bool>(pendingAction); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void Now(void (ITrainingModeActions::*action)());
    void Now(std::function<void()> action);
    void AfterInterstitial(void (ITrainingModeActions::*action)());
    void CompletePending();
    void MeasureLayout();
    void BeginDriving(int index, int count);
    void UpdateTimerAndStars(int seconds, int rating);
    void SetHint(std::string_view key);
    void HidePanels();
    void StopReveal();
    engine::Routine Reveal(int rating);

    ITrainingModeActions* mode = nullptr;
    std::function<void()> pendingAction;
    std::function<void(int)> startLevel;
    engine::RoutineHandle reveal;
    engine::Subscription languageNotice;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    int lastSeconds = -1, lastHits = -1, lastHold = -1, lastRating = -1;
    int lastDestruction = -1, lastMannequins = -1, lastRings = -1;
    int arrowHeading = -1, hintVisible = -1;
    std::string hintKey;
    bool measured = false;
    float parkingHintWidth = 0.0f;
    float crushGroupWidth = 0.0f, crushGroupSpacing = 0.0f, crushPanelPadding = 0.0f;
};

}  // namespace Tarmavion
