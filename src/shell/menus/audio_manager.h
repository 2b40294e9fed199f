#pragma once

#include "engine/audio/audio_source.h"

namespace Tarmavion {

/// The run's one source of music and one of interface sounds. Muting lasts for the run only.
class AudioManager final : public engine::Component {
public:
    /// Null until a scene has brought one.
    static AudioManager* Instance();

    engine::Ref<engine::AudioSource> musicSource, soundSource;

    void ToggleSound(bool isOn) { soundSource->mute = !isOn; }
    void ToggleMusic(bool isOn) { musicSource->mute = !isOn; }
    /// Over whatever is playing.
    void PlaySound(engine::AudioClipPtr clip) { soundSource->PlayOneShot(std::move(clip)); }

private:
    /// Before the scene's components, which ask for it as they wake.
    int ExecutionOrder() const override { return -100; }
    void OnCreate() override;
};

}  // namespace Tarmavion
