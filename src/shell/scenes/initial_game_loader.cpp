/*
 * Prepares the first screen and then hands over to the scene transition. The frame settings are
 * made on creation; the texts and the bar are set at the start, after which a routine waits
 * briefly and requests the first level.
 */
#include "shell/scenes/initial_game_loader.h"

#include "engine/input/device.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "shell/scenes/scene_transition.h"

namespace Tarmavion {

using namespace engine;

namespace {

constexpr int FrameRate = 60;
constexpr double TitleSeconds = 0.5;

}  // namespace

void InitialGameLoader::OnCreate() {
    Device::Current().targetFrameRate = FrameRate;
    Device::Current().verticalSync = false;
}

void InitialGameLoader::OnStart() {
    using QRX::Localization::QrxUiLocalization;
    if (loadingText) loadingText->SetText(QrxUiLocalization::Text("loading.title"));
    if (statusText) statusText->SetText({});
    // Set silently, so that nothing listening to the bar takes the reset for a change.
    if (progressBar) progressBar->SetValueSilently(0.0f);
    Run(LoadFirstLevel());
}

Routine InitialGameLoader::LoadFirstLevel() {
    // Leaves the title on view for half a second before the loading screen takes over.
    co_await RealSeconds(TitleSeconds);
    TarmavionSceneTransition::Load(firstLevelName);
}

}  // namespace Tarmavion
