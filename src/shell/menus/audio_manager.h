#pragma once

#include "engine/audio/audio_source.h"

namespace Tarmavion {

/// The run's one source of music and one of interface sounds. The player's switches are saved, so
/// what was muted stays muted in the next run.
class AudioManager final : public engine::Component {
public:
    static constexpr const char* MusicKey = "MusicEnabled";
    static constexpr const char* SoundKey = "InterfaceSoundsEnabled";

    /// Null until a scene has brought one.
    static AudioManager* Instance();

    engine::Ref<engine::AudioSource> musicSource, soundSource;

    void ToggleSound(bool isOn);
    void ToggleMusic(bool isOn);
    /// Over whatever is playing.
    void PlaySound(engine::AudioClipPtr clip) { soundSource->PlayOneShot(std::move(clip)); }

private:
    /// Before the scene's components, which ask for it as they wake.
    int ExecutionOrder() const override { return -100; }
    void OnCreate() override;
};

}  // namespace Tarmavion
