#include "shell/menus/audio_manager.h"

#include "engine/scene/object.h"
#include "engine/scene/per_run.h"

using namespace engine;

namespace Tarmavion {

AudioManager* AudioManager::Instance() {
    return PerRun<Ref<AudioManager>>().Get();
}

void AudioManager::OnCreate() {
    if (Instance()) return Owner().Destroy();
    PerRun<Ref<AudioManager>>() = *this;
    Owner().KeepAcrossScenes();
}

}  // namespace Tarmavion
