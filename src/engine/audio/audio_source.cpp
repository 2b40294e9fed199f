/*
 * Keeps a list of running playbacks, at most one of them the source's own clip and the rest
 * one-shots. Play and PlayOneShot add to it through Begin, and Advance moves the times on and
 * drops what has ended. The source is on the stage's list only between OnEnable and OnDisable.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/sound_stage.h"
#include "engine/scene/per_run.h"

namespace engine {

void AudioSource::SetVolume(float value) {
    // NaN fails the comparison and becomes 0.
    volume = value > 0.0f ? Clamp01(value) : 0.0f;
}

void AudioSource::Play() {
    // One-shots carry on; only the earlier run of the clip is cut off.
    std::erase_if(playbacks, [](const Playback& playback) { return !playback.oneShot; });
    Begin(clip, false, 1.0f);
}

void AudioSource::PlayOneShot(AudioClipPtr shot, float volumeScale) {
    Begin(std::move(shot), true, volumeScale);
}

void AudioSource::Stop() {
    playbacks.clear();
    paused = false;
}

void AudioSource::Pause() {
    paused = true;
}

void AudioSource::Resume() {
    paused = false;
}

bool AudioSource::IsPlaying() const {
    return !paused && std::ranges::any_of(playbacks, [this](const Playback& playback) {
        return IsCurrent(playback);
    });
}

float AudioSource::PlaybackTime() const {
    for (const Playback& playback : playbacks) {
        if (!playback.oneShot && IsCurrent(playback)) return playback.time;
    }
    return 0.0f;
}

void AudioSource::OnEnable() {
    PerRun<SoundStage>().sources.emplace_back(this);
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    std::erase(PerRun<SoundStage>().sources, Ref<AudioSource>(this));
    Stop();
}

void AudioSource::Begin(AudioClipPtr sound, bool oneShot, float volumeScale) {
    // The length must be above zero, since Advance divides by it when looping.
    if (!ActiveAndEnabled() || !sound || sound->Length() <= 0.0f) return;
    paused = false;
    // Ids rise across all sources, which lets Advance tell new playbacks from old.
    playbacks.push_back(
        {++PerRun<SoundStage>().playbacksBegun, std::move(sound), oneShot, volumeScale});
}

bool AudioSource::IsCurrent(const Playback& playback) const {
    return playback.oneShot || playback.clip == clip;
}

void AudioSource::Advance(float seconds, std::uint64_t newest) {
    for (Playback& playback : playbacks) {
        if (playback.id <= newest) playback.time += seconds;
        if (loop && !playback.oneShot) {
            // The remainder is kept: 2.1 seconds into a 2 second loop goes on from 0.1.
            playback.time = std::fmod(playback.time, playback.clip->Length());
        }
    }
    std::erase_if(playbacks, [this](const Playback& playback) {
        return !IsCurrent(playback) || playback.time >= playback.clip->Length();
    });
}

}  // namespace engine
