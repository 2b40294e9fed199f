/*
 * Keeps the master volume, the percentage text and the stored value in step through
 * UpdateGameVolume. With a slider, its signal leads there; without one, the other methods call it
 * directly.
 */
#include "shell/preferences/game_volume_controller.h"

#include <fmt/format.h>

#include "engine/audio/audio_listener.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text/label.h"
#include "player_data/user_data_service.h"

namespace Tarmavion {

using namespace engine;
using QRX::UserData::UserDataService;

namespace {

float StoredVolume() {
    // A damaged or outdated value is brought into range: a stored 1.4 plays as 1.0.
    return Clamp01(UserDataService::GetLocalFloat(GameVolumeController::PreferenceKey,
                                                  GameVolumeController::DefaultVolume));
}

}  // namespace

void GameVolumeController::ApplySavedVolumeBeforeSceneLoad() {
    AudioListener::SetMasterVolume(StoredVolume());
}

void GameVolumeController::UpdateGameVolume(float volume) {
    if (volumePercentText) {
        volumePercentText->SetText(fmt::format("{}%", RoundToInt(volume * 100.0f)));
    }
    AudioListener::SetMasterVolume(volume);
    if (saveVolume) UserDataService::SetLocalFloat(PreferenceKey, volume, true);
}

void GameVolumeController::ResetToDefault() {
    if (volumeSlider) {
        // The slider's signal carries the new value on to UpdateGameVolume, so the handle moves
        // along with the sound.
        volumeSlider->SetValue(DefaultVolume);
    } else {
        UpdateGameVolume(DefaultVolume);
    }
}

void GameVolumeController::OnStart() {
    if (!volumeSlider) {
        return UpdateGameVolume(saveVolume ? StoredVolume() : AudioListener::MasterVolume());
    }
    if (saveVolume) volumeSlider->SetValue(StoredVolume());
    // The slider is not subscribed to yet, so its value is passed on by hand; otherwise the text
    // would stay unset until the first move. 0.7 shows as 70%.
    UpdateGameVolume(volumeSlider->Value());
    sliding = volumeSlider->changed.Subscribe([this](float volume) { UpdateGameVolume(volume); });
}

}  // namespace Tarmavion
