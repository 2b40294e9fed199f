/*
 * Plays an engine as a bank of loops that run all the time and differ only in volume and pitch.
 * Build creates the sources, and until it has run OnLateFrame does nothing. Each late frame
 * FollowCar smooths the raw car state, then LayerWeight splits the sound between the loops around
 * the heard speed.
 */
#include "vehicle_sim/sounds/engine_sound_emitter.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace Tarmavion {

using namespace engine;

namespace {

constexpr float LimiterShare = 0.97f;  // of the maximum rpm
constexpr float LimiterHertz = 13.0f;
constexpr float CabinCutoff = 1800.0f;  // hertz

void Drive(AudioSource& source, float volume, float pitch) {
    source.SetVolume(volume);
    source.pitch = pitch;
    // Starts a loop once, and again after OnDisable has stopped it, without restarting it every
    // frame.
    if (!source.IsPlaying()) source.Play();
}

}  // namespace

void EngineSoundEmitter::Build(const EngineSoundSet& sounds, AudioMixerGroupPtr output,
                               Perspective perspective) {
    const auto addLoop = [&](AudioClipPtr clip) -> AudioSource& {
        AudioSource& source = Owner().Add<AudioSource>();
        source.clip = std::move(clip);
        source.output = output;
        source.loop = true;
        source.SetVolume(0.0f);
        source.spatialBlend = 1.0f;
        source.minDistance = 6.0f;
        source.maxDistance = 60.0f;
        source.dopplerLevel = 0.5f;
        if (perspective == Perspective::Interior) source.lowPass = AudioFilter{CabinCutoff};
        return source;
    };
    for (const EngineSoundSet::Layer& layer : sounds.layers) {
        layers.push_back({layer.rpm, addLoop(layer.pulling), addLoop(layer.coasting)});
    }
    // Set last: OnLateFrame takes a present whine as the sign that the layers are ready.
    whine = addLoop(sounds.reverseWhine);
}

void EngineSoundEmitter::OnLateFrame() {
    if (!whine) return;
    FollowCar(Time::Delta());

    const float level = volume * presence * Lerp(0.5f, 1.0f, heardRpm / maxRpm);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // The loops are unrelated, so it is their power, not their amplitude, that is shared out.
        const float weight = LayerWeight(i), pitch = heardRpm / layers[i].rpm;
        // The squares of the two volumes add up to weight times level squared, whatever the load.
        // The pitch divides by the layer's rpm, which must therefore not be 0.
        Drive(*layers[i].pulling, level * std::sqrt(weight * load), pitch);
        Drive(*layers[i].coasting, level * std::sqrt(weight * (1.0f - load)), pitch);
    }

    // The floor of 1 prevents a division by zero. With a top speed of 240, 24 km/h gives 24 / 48 =
    // 0.5 and a pitch of 0.95.
    const float whineSpeed = Clamp01(std::abs(speed) / std::max(maxSpeed * 0.2f, 1.0f));
    Drive(*whine, volume * whineLevel * std::sqrt(whineSpeed) * 0.5f, 0.3f + 1.3f * whineSpeed);
}

void EngineSoundEmitter::OnDisable() {
    for (const Layer& layer : layers) {
        if (layer.pulling) layer.pulling->Stop();
        if (layer.coasting) layer.coasting->Stop();
    }
    if (whine) whine->Stop();
}

void EngineSoundEmitter::FollowCar(float delta) {
    const bool running = rpm > 0.0f && IsFinite(rpm);
    presence = MoveTowards(presence, running ? 1.0f : 0.0f, delta * 4.0f);
    // The exponential makes the smoothing independent of frame rate: two half steps close the same
    // gap as a whole one. When the engine stops the heard speed is held, so the sound fades within
    // a quarter of a second at its last pitch.
    if (running) heardRpm = Lerp(heardRpm, rpm, 1.0f - std::exp(-delta * 25.0f));

    limiterPhase = Repeat(limiterPhase + delta * LimiterHertz, 1.0f);
    // From 6790 of 7000 rpm the load is cut for 40% of each cycle, about 31 ms, which makes the
    // limiter stutter.
    const bool cut = rpm >= maxRpm * LimiterShare && limiterPhase < 0.4f;
    load = MoveTowards(load, gasPedalPressed && !shifting && !cut ? 1.0f : 0.0f, delta * 14.0f);
    whineLevel = MoveTowards(whineLevel, reversing && reverseGearSound ? 1.0f : 0.0f, delta * 6.0f);
}

float EngineSoundEmitter::LayerWeight(std::size_t index) const {
    const float own = layers[index].rpm;
    // For index 0 the subtraction wraps to a huge value, which the size check below catches, so
    // the outermost loop plays alone beyond its end. Between layers at 1000 and 3000, 2000 rpm
    // gives both 0.5.
    const std::size_t neighbour = heardRpm < own ? index - 1 : index + 1;
    if (neighbour >= layers.size()) return 1.0f;
    return SmoothStep(0.0f, 1.0f, InverseLerp(layers[neighbour].rpm, own, heardRpm));
}

}  // namespace Tarmavion
