/*
 * Reads and writes the volume, pause and list of listeners in the run's SoundStage, so these
 * settings are shared by all listeners.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/sound_stage.h"
#include "engine/scene/per_run.h"

namespace engine {

float AudioListener::MasterVolume() {
    return PerRun<SoundStage>().masterVolume;
}

void AudioListener::SetMasterVolume(float volume) {
    // The comparison also turns NaN into 0; 1.5 becomes 1.
    PerRun<SoundStage>().masterVolume = volume > 0.0f ? Clamp01(volume) : 0.0f;
}

bool AudioListener::Paused() {
    return PerRun<SoundStage>().paused;
}

void AudioListener::SetPaused(bool paused) {
    PerRun<SoundStage>().paused = paused;
}

int AudioListener::EnabledCount() {
    return static_cast<int>(PerRun<SoundStage>().listeners.size());
}

void AudioListener::OnEnable() {
    // Added at the end, so the list stays in order of enabling.
    PerRun<SoundStage>().listeners.emplace_back(this);
}

void AudioListener::OnDisable() {
    std::erase(PerRun<SoundStage>().listeners, Ref<AudioListener>(this));
}

}  // namespace engine
