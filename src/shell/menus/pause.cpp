/*
 * Two components listen to the same pair of buttons: one sets the time scale, the other the panel
 * and the sound. Escape and a pause of the application press those buttons too, so both components
 * follow whichever way the pause came.
 */
#include "shell/menus/pause.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "shell/scenes/scene_transition.h"
#include "shell/settings/settings_panel.h"

using namespace engine;

namespace Tarmavion {

void TwoButtonPauseController::OnStart() {
    const auto setScale = [](float scale) {
        // The scale is captured by value, because the outer call has long returned when the click
        // comes.
        return [scale] {
            Time::SetScale(scale);
            LogInfo("Operation completed.");
        };
    };
    clicks += pauseButton->clicked.Subscribe(setScale(0.0f));
    clicks += resumeButton->clicked.Subscribe(setScale(1.0f));
}

void PauseMenu::OnStart() {
    controller = Owner().Get<TwoButtonPauseController>();
    clicks += controller->pauseButton->clicked.Subscribe([this] { Show(true); });
    clicks += controller->resumeButton->clicked.Subscribe([this] { Show(false); });
}

void PauseMenu::OnFrame() {
    // Nothing else may start the game behind the panel.
    if (panel->ActiveSelf()) Time::SetScale(0.0f);
    if (!Input::Pressed(Key::Escape) || TarmavionSceneTransition::IsLoading()) return;
    // Open settings take the key first, so one press steps back one level and leaves the game
    // paused.
    if (settings->settingsPanel->Owner().ActiveInHierarchy()) return settings->CloseSettings();
    (panel->ActiveSelf() ? controller->resumeButton : controller->pauseButton)->Click();
}

void PauseMenu::OnApplicationPause(bool paused) {
    // The controller is null until OnStart. Returning to the application presses nothing, so the
    // game stays paused until the player resumes.
    if (paused && controller && !TarmavionSceneTransition::IsLoading())
        controller->pauseButton->Click();
}

void PauseMenu::Show(bool shown) {
    panel->SetActive(shown);
    AudioListener::SetPaused(shown);
}

void PauseMenu::Leave(std::string_view sceneName) {
    // A load that is refused leaves the panel up and the sound held.
    if (TarmavionSceneTransition::Load(sceneName)) Show(false);
}

}  // namespace Tarmavion
