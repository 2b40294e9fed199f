/*
 * Keeps one manager for the run and ties two saved switches to the mute of its audio sources. What
 * is saved is "on", the opposite of mute, and a switch never saved counts as on.
 */
#include "shell/menus/audio_manager.h"

#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "player_data/user_data_service.h"

using namespace engine;
using QRX::UserData::UserDataService;

namespace Tarmavion {
namespace {

void Store(const char* key, bool isOn) {
    // Only a change is written, so switching on what was never saved stores nothing.
    if (UserDataService::GetLocalBool(key, true) == isOn) return;
    UserDataService::SetLocalBool(key, isOn);
    UserDataService::SaveNow();
}

}  // namespace

AudioManager* AudioManager::Instance() {
    return PerRun<Ref<AudioManager>>().Get();
}

void AudioManager::ToggleSound(bool isOn) {
    soundSource->mute = !isOn;
    Store(SoundKey, isOn);
}

void AudioManager::ToggleMusic(bool isOn) {
    musicSource->mute = !isOn;
    Store(MusicKey, isOn);
}

void AudioManager::OnCreate() {
    // A later manager removes its own object and leaves before it can replace the registered one.
    if (Instance()) return Owner().Destroy();
    PerRun<Ref<AudioManager>>() = *this;
    Owner().KeepAcrossScenes();
    if (musicSource) musicSource->mute = !UserDataService::GetLocalBool(MusicKey, true);
    if (soundSource) soundSource->mute = !UserDataService::GetLocalBool(SoundKey, true);
}

}  // namespace Tarmavion
