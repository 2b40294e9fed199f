#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
}

namespace Tarmavion {

/// An engine as loops at a few fixed speeds.
struct EngineSoundSet {
    struct Layer {
        float rpm = 1000.0f;  ///< the speed at which the loops are at pitch 1
        engine::AudioClipPtr pulling;
        engine::AudioClipPtr coasting;
    };
    std::vector<Layer> layers;  ///< by rising rpm
    engine::AudioClipPtr reverseWhine;
};

/// Sounds an engine at any speed and load, by pitching and cross-fading the nearest loops.
class EngineSoundEmitter final : public engine::Component {
public:
    enum class Perspective { Exterior, Interior };

    float volume = 0.8f;
    float maxRpm = 7000.0f;
    float maxSpeed = 240.0f;  ///< km/h
    bool reverseGearSound = true;

    // The car's state, set every frame.
    float rpm = 0.0f;    ///< 0 while the engine is off
    float speed = 0.0f;  ///< km/h
    bool gasPedalPressed = false;
    bool reversing = false;
    bool shifting = false;

    /// Adds the audio sources to this object. Called once, by the template.
    void Build(const EngineSoundSet& sounds, engine::AudioMixerGroupPtr output,
               Perspective perspective = Perspective::Exterior);

private:
    struct Layer {
        float rpm;
        engine::Ref<engine::AudioSource> pulling, coasting;
    };

    void OnLateFrame() override;
    void OnDisable() override;

    void FollowCar(float delta);
    float LayerWeight(std::size_t index) const;

    std::vector<Layer> layers;
    engine::Ref<engine::AudioSource> whine;
    float heardRpm = 0.0f;
    float load = 0.0f;          ///< 0 coasting, 1 pulling
    float presence = 0.0f;      ///< 0 off, 1 running
    float whineLevel = 0.0f;    ///< 0..1
    float limiterPhase = 0.0f;  ///< cycles
};

}  // namespace Tarmavion
