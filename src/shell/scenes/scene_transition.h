#pragma once

#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"
#include "shell/scenes/scene_names.h"

namespace engine {
class AudioListener;
}

namespace Tarmavion {

/// The loading screen, and the one road by which the game changes scenes.
///
/// It empties the world before it loads the next scene, so that two are never in memory together.
/// One transition runs at a time, and one destination can wait behind it.
class TarmavionSceneTransition final : public engine::Component,
                                       public QRX::Localization::IQrxLocalizationOwner {
public:
    enum class Phase { Idle, Unloading, ReleasingAssets, Loading, Activating, Failed };

    static constexpr const char* ResourcePath = "UI/SceneLoadingScreen";
    /// The empty scene that is active between two others.
    static constexpr const char* BridgeSceneName = "Tarmavion Loading";

    engine::Ref<engine::Object> screen;
    engine::Ref<engine::Object> loadingCamera;
    engine::Ref<engine::AudioListener> loadingListener;
    engine::Ref<engine::ui::Image> progressFill;
    engine::Ref<engine::ui::Label> title, percentage;
    engine::Ref<engine::ui::Button> retryButton, menuButton;
    engine::Ref<engine::ui::Label> retryLabel, menuLabel;
    std::string fallbackMenu = SceneNames::MainMenu;  ///< where Menu leads after a failure
    float minimumVisibleTime = 0.35f;                 ///< real seconds
    /// How long a frame behind the screen may spend on new draws on the way out of the start-up
    /// scene: the player has seen nothing move yet, and in fewer, longer frames the first menu
    /// comes up sooner.
    double startUpWarmUpMilliseconds = 250.0;
    /// How long the start-up screen waits, once the menu is built, for the menu's views to be
    /// ready: a driver that has them compiled already is done sooner, and the menu shows whole.
    double startUpCoverSeconds = 0.4;  ///< real seconds
    /// The same as `startUpWarmUpMilliseconds` once the start-up screen is gone and the menu shows
    /// without its views, for their new draws.
    double startUpUncoveredMilliseconds = 100.0;

    /// Starts or queues the way to a scene, by its name or path in any letter case. An unknown
    /// scene is logged and gives false.
    static bool Load(std::string_view sceneName);
    static bool Load(int buildIndex);

    /// False after a failure, although the screen is still up.
    static bool IsLoading();
    static Phase CurrentPhase();
    /// 0..1
    static float Progress();
    /// The path of the scene being loaded, or of the last one.
    static std::string Destination();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void Request(std::string path);
    engine::Routine RunTransitions();
    engine::Routine UnloadScenes();
    engine::Routine LoadDestination();
    void BeginShowing();
    void SetVisible(bool visible);
    void Fail(std::string_view problem, std::string_view path);
    void SetProgress(float value);
    double WarmUpMilliseconds() const;
    void RefreshLanguage();
    void RefreshLoadingListener();

    std::string destination;
    std::string pendingDestination;  ///< empty for none
    bool running = false;
    bool leavingStartUp = false;  ///< the player has seen no scene yet
    Phase phase = Phase::Idle;
    float progress = 0.0f;
    int displayedPercentage = -1;
    engine::Subscriptions subscriptions;
};

}  // namespace Tarmavion
