#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/field_table.h"
#include "vehicle_sim/sounds/engine_sound_emitter.h"
#include "vehicle_sim/sounds/turbo_sound_preset.h"

namespace Tarmavion::Content {

/// What makes one engine sound unlike another.
struct EngineVoice {
    int cylinders = 4;
    float idleRpm = 800.0f;
    float maxRpm = 7000.0f;
    float exhaustPitch = 130.0f;  ///< hertz of the pipe's boom: 70 is a lorry, 220 a racing car
    float roughness = 0.3f;       ///< 0 is an even hum, 1 a lumpy burble
    float rasp = 0.4f;            ///< 0 is muffled, 1 an open pipe
    float clatter = 0.1f;         ///< 0..1, the knock of valves and injectors; high for a diesel

    auto operator<=>(const EngineVoice&) const = default;
};

/// The keys of a voice in a car's sheet.
constexpr auto Fields(std::type_identity<EngineVoice>) {
    using engine::Member;
    using R = EngineVoice;
    return std::tuple{
        Member("cylinders", &R::cylinders), Member("exhaustPitch", &R::exhaustPitch),
        Member("roughness", &R::roughness), Member("rasp", &R::rasp),
        Member("clatter", &R::clatter),
    };
}

/// Every clip of one engine.
struct EngineClips {
    EngineSoundSet emitter;  ///< for an EngineSoundEmitter
    /// For the car controller's own layers: loops of one speed, which it pitches from `minPitch`
    /// at a standstill to `maxPitch` at the engine's maximum.
    engine::AudioClipPtr idle, low, medium, high, lowOff, mediumOff, highOff;
    float minPitch = 0.0f, maxPitch = 2.0f;
    engine::AudioClipPtr start, stop;
};

/// Made once for each voice.
const EngineClips& EngineSounds(const EngineVoice& voice);

std::shared_ptr<const TurboSoundPreset> TurboPreset();

}  // namespace Tarmavion::Content
