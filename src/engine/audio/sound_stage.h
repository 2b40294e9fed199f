#pragma once

#include <span>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/geometry.h"
#include "engine/core/signal.h"

namespace engine {

class AudioListener;

/// One playback as the listener hears it this frame.
struct HeardSound {
    std::uint64_t id = 0;  ///< the same for as long as the playback lasts
    AudioClipPtr clip;
    float time = 0.0f;  ///< seconds into the clip
    bool loop = false;
    float gain = 1.0f;
    float pitch = 1.0f;
    Vec3 direction = Axis::Forward;  ///< in the listener's axes
    std::optional<AudioFilter> lowPass, highPass;
    int priority = 128;
};

/// How far from the listener `source` is still heard at all, in metres (infinite for a flat one).
float Earshot(const AudioSource& source);

/// Runs every enabled source's clock, and works out which sounds are worth a voice.
class SoundStage {
public:
    static constexpr std::size_t MaxVoices = 32;

    SoundStage();

    std::vector<Ref<AudioSource>> sources;
    std::vector<Ref<AudioListener>> listeners;
    float masterVolume = 1.0f;
    bool paused = false;
    std::uint64_t playbacksBegun = 0;
    /// Raised every frame with the most audible sounds.
    Signal<std::span<const HeardSound>> heard;

    /// Whether the source could be heard at all where it stands: never while nothing plays what
    /// is heard or there is no listener, nor beyond the distance at which it fades out.
    bool InEarshot(const AudioSource& source) const;

private:
    void Update(float delta);
    void Hear(AudioSource& source, const Pose& ears, float delta);
    /// The factor on pitch that a source's movement gives.
    static float Doppler(AudioSource& source, float distance, float delta);

    std::vector<HeardSound> sounds;
    std::uint64_t playbacksSeen = 0;
    Subscription updating;
};

}  // namespace engine
