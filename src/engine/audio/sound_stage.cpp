/*
 * Each frame, Update advances the registered sources, Hear turns their audible playbacks into
 * sounds with a final gain, pitch and direction, and the strongest are raised to the subscribers.
 * The span they receive points into a buffer that the next Update clears and refills. Clocks run
 * even when nobody listens, so a sound is at the right place once it can be heard.
 */
#include "engine/audio/sound_stage.h"

#include "engine/audio/audio_listener.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float SpeedOfSound = 343.0f;   // metres a second
constexpr float FastestMotion = 150.0f;  // metres a second; more is a teleport or a camera cut
constexpr float Inaudible = 0.001f;

float DistanceGain(const AudioSource& source, float distance) {
    if (distance <= source.minDistance) return 1.0f;
    if (source.rolloff == AudioRolloff::Linear) {
        // The ends are given in reverse, so that the maximum distance yields 0 and the minimum 1.
        return InverseLerp(source.maxDistance, source.minDistance, distance);
    }
    // For a fully spatial source with a minimum of 1 m and a maximum of 500 m, earshot ends at
    // 1520 m. At 1010 m the fade is 0.5, and the gain about 0.0005.
    return source.minDistance / distance *
           InverseLerp(Earshot(source), source.maxDistance, distance);
}

// The lower priority number wins, and loudness decides only between equals.
bool Outranks(const HeardSound& a, const HeardSound& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.gain > b.gain;
}

}  // namespace

float Earshot(const AudioSource& source) {
    if (source.spatialBlend < 1.0f) return Infinity;  // partly flat: never silent
    if (source.rolloff == AudioRolloff::Linear) return source.maxDistance;
    // The logarithmic law alone never reaches silence, so it also fades out past the maximum.
    return source.maxDistance * 3.0f + 20.0f;
}

// The subscription is the last member, so it ends before the lists that Update reads are
// destroyed.
SoundStage::SoundStage()
    : updating(
          World::Current().On(Phase::Sound).Subscribe([this] { Update(Time::UnscaledDelta()); })) {}

bool SoundStage::InEarshot(const AudioSource& source) const {
    if (!heard.HasSubscribers() || listeners.empty() || !listeners.back()) return false;
    if (source.spatialBlend < 1.0f) return true;  // a share of it is heard everywhere
    // Of several listeners, the last in the list is the one that hears.
    const Vec3 ears = listeners.back()->Owner().Position();
    return DistanceGain(source, Distance(ears, source.Owner().Position())) > 0.0f;
}

void SoundStage::Update(float delta) {
    const bool hearing = heard.HasSubscribers() && !listeners.empty();
    const Pose ears = hearing ? listeners.back()->Owner().WorldPose() : Pose{};

    sounds.clear();
    for (const Ref<AudioSource>& entry : sources) {
        AudioSource& source = *entry;
        const bool held = source.paused || (paused && !source.ignoreListenerPause);
        // A pitch that is zero, negative or not finite stops the clock as a pause does.
        const bool runs = !held && source.pitch > 0.0f && IsFinite(source.pitch);
        // This comes before Hear, so that playbacks which end in this frame are already gone.
        if (runs) source.Advance(delta * source.pitch, playbacksSeen);
        if (runs && hearing && !source.mute && source.volume > 0.0f && source.IsPlaying()) {
            Hear(source, ears, delta);
        } else {
            // Forgetting the distance keeps a silent stretch from counting as one frame's movement
            // when the sound returns.
            source.lastDistance.reset();
        }
    }
    // Playbacks begun from here on have higher ids, so the next Update leaves their time at 0 and
    // they are heard from the start.
    playbacksSeen = playbacksBegun;

    if (sounds.size() > MaxVoices) {
        // This only parts the best 32 from the rest; neither side is sorted.
        std::ranges::nth_element(sounds, sounds.begin() + MaxVoices, Outranks);
        sounds.resize(MaxVoices);
    }
    heard.Raise(sounds);
}

void SoundStage::Hear(AudioSource& source, const Pose& ears, float delta) {
    HeardSound sound{.gain = source.volume,
                     .pitch = source.pitch,
                     .lowPass = source.lowPass,
                     .highPass = source.highPass,
                     .priority = source.priority};
    if (source.output) sound.gain *= source.output->Gain();
    if (!source.ignoreListenerVolume) sound.gain *= masterVolume;
    if (source.spatialBlend > 0.0f) {
        const Vec3 offset = ears.InverseTransformPoint(source.Owner().Position());
        if (!IsFinite(offset)) return;
        const float distance = Length(offset);
        // At a blend of 0.5, a distance gain of 0.2 becomes 0.6.
        sound.gain *= Lerp(1.0f, DistanceGain(source, distance), source.spatialBlend);
        sound.pitch *= Lerp(1.0f, Doppler(source, distance, delta), source.spatialBlend);
        // A sound within arm's length would otherwise leap from ear to ear.
        const float sided = source.spatialBlend * Clamp01(distance);
        sound.direction = Lerp(Axis::Forward, Normalized(offset), sided);
    }

    for (const AudioSource::Playback& playback : source.playbacks) {
        // Written as a negation so that a NaN gain is dropped too.
        if (!(sound.gain * playback.volumeScale >= Inaudible)) continue;
        HeardSound& added = sounds.emplace_back(sound);
        added.id = playback.id;
        added.clip = playback.clip;
        added.time = playback.time;
        added.loop = source.loop && !playback.oneShot;
        added.gain *= playback.volumeScale;
    }
}

float SoundStage::Doppler(AudioSource& source, float distance, float delta) {
    const std::optional<float> before = std::exchange(source.lastDistance, distance);
    if (!before) {
        source.recedingSpeed = 0.0f;
    } else if (std::abs(distance - *before) < FastestMotion * delta) {
        source.recedingSpeed =
            Lerp(source.recedingSpeed, (distance - *before) / delta, delta * 8.0f);
    }
    const float receding =
        Clamp(source.recedingSpeed * source.dopplerLevel, -FastestMotion, FastestMotion);
    // Receding at 34.3 m/s gives 343 / 377.3, or about 0.91 of the pitch. The clamp keeps the
    // divisor at 193 or more.
    return SpeedOfSound / (SpeedOfSound + receding);
}

}  // namespace engine
