#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

enum class AudioRolloff {
    Logarithmic,  ///< halves with each doubling of the distance
    Linear,       ///< silent at the maximum distance
};

/// A low-pass or high-pass filter of the second order.
struct AudioFilter {
    float cutoff = 5000.0f;  ///< hertz
    float resonance = 1.0f;
};

/// Plays a clip at its object's place, in real time whatever the game's time scale.
class AudioSource final : public Component {
public:
    AudioClipPtr clip;  ///< replacing it ends what was playing
    AudioMixerGroupPtr output;
    bool loop = false;
    bool playOnEnable = false;
    bool mute = false;
    float pitch = 1.0f;  ///< playback speed; 0 holds the sound, silently
    int priority = 128;  ///< 0 is the last to lose its voice, 256 the first

    float spatialBlend = 0.0f;   ///< 0 is flat, 1 comes from the object's place
    float minDistance = 1.0f;    ///< metres; at full volume within it
    float maxDistance = 500.0f;  ///< metres
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
    float dopplerLevel = 1.0f;

    std::optional<AudioFilter> lowPass;
    std::optional<AudioFilter> highPass;
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;

    float Volume() const { return volume; }
    /// Clamps to 0..1.
    void SetVolume(float value);

    /// Starts the clip from its beginning. Nothing happens while the source is disabled.
    void Play();
    /// Plays a clip once, over whatever else this source plays.
    void PlayOneShot(AudioClipPtr shot, float volumeScale = 1.0f);
    /// Ends the clip and the one-shots.
    void Stop();
    void Pause();
    void Resume();

    /// True while the clip or a one-shot runs, heard or not; false while paused.
    bool IsPlaying() const;
    /// Seconds into the clip.
    float PlaybackTime() const;

private:
    friend class SoundStage;

    /// One run through a clip.
    struct Playback {
        std::uint64_t id = 0;
        AudioClipPtr clip;
        bool oneShot = false;
        float volumeScale = 1.0f;
        float time = 0.0f;  ///< seconds into the clip
    };

    void OnEnable() override;
    void OnDisable() override;

    void Begin(AudioClipPtr sound, bool oneShot, float volumeScale);
    bool IsCurrent(const Playback& playback) const;
    /// Moves the playbacks on by `seconds` of clip time and drops those that ended. Those with an
    /// id above `newest` began during this frame, and are first heard from their start.
    void Advance(float seconds, std::uint64_t newest);

    std::vector<Playback> playbacks;
    float volume = 1.0f;
    bool paused = false;
    std::optional<float> lastDistance;  ///< from the listener, a frame ago
    float recedingSpeed = 0.0f;         ///< metres a second away from the listener, smoothed
};

}  // namespace engine
