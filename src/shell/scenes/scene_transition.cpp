/*
 * Changes scenes behind a loading screen that outlives them. Load resolves the name, creates the
 * screen if need be and hands the path to Request, which starts a routine or, if one is running,
 * notes the path for afterwards. The routine unloads the old scenes, releases their assets, loads
 * and warms up the new scene, then hides the screen. The phase, the running flag and the two
 * destinations are the shared state; a failure ends the routine but leaves the screen up with its
 * buttons.
 */
#include "shell/scenes/scene_transition.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/input/device.h"
#include "engine/render/warm_up.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/atlas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"

namespace Tarmavion {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

// Where the bar stands when each stage is over.
constexpr float UnloadedProgress = 0.15f;
// Unloading fills the bar from 0 to 15%, releasing assets brings it to 25%, and loading takes it
// to 95%. The last step comes once the new scene is active.
constexpr float ReleasedProgress = 0.25f;
constexpr float BuiltProgress = 0.95f;

// Empty until a screen has been created; the static queries then answer as if idle.
Ref<TarmavionSceneTransition>& Instance() {
    return PerRun<Ref<TarmavionSceneTransition>>();
}

// Accepts a path or a bare name in any letter case, and the first match in the list wins. The
// result is the listed path, so Request can compare destinations exactly.
std::optional<std::string> TryResolvePath(std::string_view name) {
    for (const SceneEntry& entry : Scenes::List()) {
        if (EqualsIgnoreCase(entry.path, name) || EqualsIgnoreCase(entry.name, name)) {
            return entry.path;
        }
    }
    return std::nullopt;
}

}  // namespace

bool TarmavionSceneTransition::Load(std::string_view sceneName) {
    std::optional<std::string> path = TryResolvePath(sceneName);
    if (!path) {
        LogError("Cannot load scene: it is missing from the enabled Build Settings: {}", sceneName);
        return false;
    }
    if (!Instance()) {
        const TemplatePtr loadingScreen = Resources::Load<Template>(ResourcePath);
        if (!loadingScreen) {
            LogError("The loading screen's template is missing at \"{}\".", ResourcePath);
            return false;
        }
        // The new object's OnCreate has to register it, because the request below goes through
        // Instance.
        loadingScreen->Instantiate();
    }
    Instance()->Request(std::move(*path));
    return true;
}

bool TarmavionSceneTransition::Load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= std::ssize(Scenes::List())) {
        LogError("Cannot load scene with build index {}", buildIndex);
        return false;
    }
    return Load(Scenes::List()[buildIndex].path);
}

bool TarmavionSceneTransition::IsLoading() {
    return Instance() && Instance()->running;
}

TarmavionSceneTransition::Phase TarmavionSceneTransition::CurrentPhase() {
    return Instance() ? Instance()->phase : Phase::Idle;
}

float TarmavionSceneTransition::Progress() {
    return Instance() ? Instance()->progress : 0.0f;
}

std::string TarmavionSceneTransition::Destination() {
    return Instance() ? Instance()->destination : std::string();
}

void TarmavionSceneTransition::OnCreate() {
    // There is one screen for each run: a further copy removes itself and leaves the first in
    // charge.
    if (Instance()) return Owner().Destroy();
    Instance() = *this;
    // A transition unloads all the scenes that were loaded, and the screen running it must not go
    // with them.
    Owner().KeepAcrossScenes();
    SetVisible(false);
}

void TarmavionSceneTransition::OnEnable() {
    // Scenes may bring or take away audio listeners, so the count is checked at each load and
    // unload.
    const auto checkListener = [this](Scene&) { RefreshLoadingListener(); };
    subscriptions += Scenes::OnLoaded().Subscribe(checkListener);
    subscriptions += Scenes::OnUnloaded().Subscribe(checkListener);
    subscriptions += QrxUiLocalization::LanguageChanged.Subscribe([this] { RefreshLanguage(); });
    // Works after a failure because Fail has cleared the running flag, so Request starts a new
    // routine instead of queueing.
    subscriptions += retryButton->clicked.Subscribe([this] { Load(destination); });
    subscriptions += menuButton->clicked.Subscribe([this] { Load(fallbackMenu); });
}

void TarmavionSceneTransition::OnDisable() {
    subscriptions.Clear();
    WarmUp::Stop();
}

void TarmavionSceneTransition::Request(std::string path) {
    if (running) {
        // Only the latest wish is kept. While A loads, asking for B and then C leads to C; asking
        // for A again drops the wish, and the player stays in A.
        pendingDestination = path == destination ? std::string() : std::move(path);
        return;
    }
    destination = std::move(path);
    // Set before the routine starts, since RefreshLoadingListener does nothing without it and a
    // further request must queue.
    running = true;
    Run(RunTransitions());
}

Routine TarmavionSceneTransition::RunTransitions() {
    while (true) {
        const double start = Time::Real();
        // Has to be read now: UnloadScenes makes the bridge scene the active one.
        leavingStartUp = Scenes::Active().Name() == SceneNames::Loader;
        BeginShowing();
        // Lets the loading screen be drawn before the unloading begins.
        co_await NextFrame();
        co_await UnloadScenes();
        // The nested routine hands back no result, so a failure is recognised by the phase that
        // Fail has set.
        if (phase == Phase::Failed) co_return;

        phase = Phase::ReleasingAssets;
        SetProgress(UnloadedProgress);
        // Placed between unloading and loading, so that what only the old scenes used can go
        // before the new one needs room.
        Resources::ReleaseUnused();
        co_await NextFrame();

        co_await LoadDestination();
        if (phase == Phase::Failed) co_return;

        // The full bar is drawn at least once, and covers the new scene's first frame.
        SetProgress(1.0f);
        do {
            co_await NextFrame();
        } while (Time::Real() - start < minimumVisibleTime);

        // A destination asked for meanwhile is loaded in another round, with the screen still up.
        // The exchange also empties the wish; otherwise the loop would load it for ever.
        if (pendingDestination.empty()) break;
        destination = std::exchange(pendingDestination, {});
    }
    SetVisible(false);
    phase = Phase::Idle;
    running = false;
}

Routine TarmavionSceneTransition::UnloadScenes() {
    // Copied before the bridge scene is created, so the bridge is not among the scenes to unload.
    const std::vector<Ref<Scene>> previousScenes = Scenes::Loaded();
    Scenes::SetActive(Scenes::Create(BridgeSceneName));

    const auto count = static_cast<float>(previousScenes.size());
    for (std::size_t i = 0; i < previousScenes.size(); ++i) {
        if (!previousScenes[i]) continue;
        const std::shared_ptr<SceneOperation> unload = Scenes::Unload(*previousScenes[i]);
        if (!unload) co_return Fail("Could not unload scene: ", previousScenes[i]->Path());
        while (!unload->done) {
            // Each scene has an equal share of the first 15%. With the second of two half
            // unloaded, (0.5 + 1) * 0.15 / 2 gives 0.1125, shown as 11%.
            SetProgress((unload->progress + static_cast<float>(i)) * UnloadedProgress / count);
            co_await NextFrame();
        }
    }
}

Routine TarmavionSceneTransition::LoadDestination() {
    phase = Phase::Loading;
    const std::shared_ptr<SceneOperation> load = Scenes::Load(destination);
    // Holds the finished scene back, so that it can be warmed up before it comes to life.
    if (load) load->allowActivation = false;
    while (load && !load->failed && load->progress < SceneOperation::built) {
        // Progress is measured against the built mark, where a held scene stops: half of that mark
        // gives 0.6 on the bar.
        SetProgress(Lerp(ReleasedProgress, BuiltProgress, load->progress / SceneOperation::built));
        co_await NextFrame();
    }
    if (!load || load->failed) co_return Fail("Could not start scene load: ", destination);

    // While the screen covers it, the new scene's pictures, programs and textures are made ready
    // a few a frame, instead of all in its first frame.
    phase = Phase::Activating;
    SetProgress(BuiltProgress);
    WarmUp::Start(WarmUpMilliseconds());
    if (load->scene) ui::WarmUpPictures(load->scene->Top());
    do {
        co_await NextFrame();
    } while (!WarmUp::Done());
    load->allowActivation = true;
    while (!load->done) co_await NextFrame();
    // A second round, for what appears only with activation. Its wait is cut short after
    // startUpCoverSeconds when leaving start-up; in other transitions it lasts until the work is
    // done.
    WarmUp::Start(WarmUpMilliseconds());
    const double activated = Time::Real();
    const auto waited = [&] {
        return leavingStartUp && Time::Real() - activated >= startUpCoverSeconds;
    };
    while (!WarmUp::Done() && !waited()) co_await NextFrame();
    // Out of start-up, when the driver has much to compile, the menu's controls, drawn with what
    // the loading screen made ready, come first; its views come in whole as their draws are made.
    if (!WarmUp::Done()) co_return WarmUp::Uncover(startUpUncoveredMilliseconds);
    WarmUp::Stop();
}

double TarmavionSceneTransition::WarmUpMilliseconds() const {
    return leavingStartUp ? startUpWarmUpMilliseconds : WarmUp::DefaultFrameMilliseconds;
}

void TarmavionSceneTransition::BeginShowing() {
    phase = Phase::Unloading;
    // Time scale and audio pause do not belong to a scene. A level left while paused would
    // otherwise pass its standstill and silence on to the next.
    Time::SetScale(1.0f);
    AudioListener::SetPaused(false);
    SetVisible(true);
    RefreshLoadingListener();
    retryButton->Owner().SetActive(false);
    menuButton->Owner().SetActive(false);
    // No percentage equals -1, so the call below surely redraws the bar and the number, even after
    // a failure blanked the text.
    displayedPercentage = -1;
    SetProgress(0.0f);
    RefreshLanguage();
    ui::UpdateCanvases();
}

void TarmavionSceneTransition::SetVisible(bool visible) {
    screen->SetActive(visible);
    loadingCamera->SetActive(visible);
}

void TarmavionSceneTransition::Fail(std::string_view problem, std::string_view path) {
    LogError("{}{}", problem, path);
    WarmUp::Stop();
    // A waiting destination is dropped as well: after a failure the player decides what to load.
    pendingDestination.clear();
    running = false;
    phase = Phase::Failed;
    percentage->SetText({});
    retryButton->Owner().SetActive(true);
    // The way to the menu is offered only if that scene is in the list, as the button would
    // otherwise just fail.
    menuButton->Owner().SetActive(TryResolvePath(fallbackMenu).has_value());
    // The level left behind may have locked or hidden the cursor, which is needed to press the
    // buttons.
    Device::Current().cursorLocked = false;
    Device::Current().cursorVisible = true;
    RefreshLanguage();
}

void TarmavionSceneTransition::SetProgress(float value) {
    progress = value;
    const int percent = Clamp(RoundToInt(value * 100.0f), 0, 100);
    // The routines call this every frame, but the bar and text are touched only when the whole
    // percentage changes. The exact value stays available through Progress.
    if (std::exchange(displayedPercentage, percent) == percent) return;
    progressFill->fillAmount = static_cast<float>(percent) / 100.0f;
    percentage->SetText(FormatComposite("{0:0}%", percent));
}

void TarmavionSceneTransition::RefreshLanguage() {
    title->SetText(
        QrxUiLocalization::Text(phase == Phase::Failed ? "loading.failed" : "loading.title"));
    retryLabel->SetText(QrxUiLocalization::Text("loading.retry"));
    menuLabel->SetText(QrxUiLocalization::Text("loading.menu"));
}

void TarmavionSceneTransition::RefreshLoadingListener() {
    // Turns the screen's own listener on only while no other is enabled. When a scene brings one,
    // the count is 2 against 1 and the own one goes off; when that scene is unloaded, 0 equals 0
    // and it comes back on.
    if (!running || !loadingListener) return;
    const int own = loadingListener->ActiveAndEnabled() ? 1 : 0;
    loadingListener->SetEnabled(AudioListener::EnabledCount() == own);
}

}  // namespace Tarmavion
