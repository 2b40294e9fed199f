#pragma once

#include <array>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/random.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class AudioSource;
}

namespace Tarmavion {

class CrushTarget;

/// The thuds of a car's destruction hits, on two voices that take turns so that quick hits overlap.
class CrushImpactAudio final : public engine::Component {
public:
    /// Makes the two voices, flat and unhurried by the car's speed, into `mixer`.
    void Initialize(engine::AudioMixerGroupPtr mixer, float maximumVolume);
    /// One of the target's sounds, never the last one again, louder for a bigger speed loss.
    void Play(const CrushTarget* target, float speedLoss);
    void SetPaused(bool paused);
    void Stop();

private:
    void OnDisable() override { Stop(); }

    std::array<engine::Ref<engine::AudioSource>, 2> voices;
    float volume = 1.0f;
    int nextVoice = 0;
    engine::AudioClipPtr lastClip;
    engine::Random random{0x5eed};
};

}  // namespace Tarmavion
