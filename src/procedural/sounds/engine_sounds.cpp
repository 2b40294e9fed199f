/*
 * Builds every clip of an engine from its voice by simulating the cylinders' firings. EngineSounds
 * looks a voice up among those made in this run and calls MakeClips when it is new. MakeClips
 * renders loops at a few speeds, pulling and coasting, for the emitter, then marks the same
 * samples to play faster for the car controller. EngineModel does the synthesis and carries state
 * between samples, so each clip owns a model of its own.
 */
#include "procedural/sounds/engine_sounds.h"

#include <map>

#include "engine/scene/per_run.h"
#include "procedural/sounds/sounds.h"
#include "procedural/sounds/synth.h"

using namespace engine;
using namespace Tarmavion::Content::Synth;

namespace Tarmavion::Content {
namespace {

// MakeClips takes layers 0 to 3 by number, so it needs at least four.
constexpr int LayerCount = 4;
constexpr float Pulling = 1.0f, Coasting = 0.0f;

/// A four-stroke engine: each cylinder sends a puff down a resonating pipe once in two turns.
/// No two cylinders are quite alike, and that pattern is what the ear hears as a growl.
class EngineModel {
public:
    // The echo comes back inverted after half a wave, 3.8 ms at 130 Hz, and so strengthens that
    // pitch.
    explicit EngineModel(const EngineVoice& voice)
        : voice(voice),
          pipe(0.5f / voice.exhaustPitch, -0.45f),
          boom(voice.exhaustPitch, 1.6f),
          throat(voice.exhaustPitch * 3.3f, 1.8f),
          block(voice.exhaustPitch * 6.7f, 2.5f),
          intake(900.0f + 900.0f * voice.rasp, 0.9f),
          valves(3400.0f, 2.5f),
          muffler(1000.0f) {
        // Seeded from the voice, so its start, stop and loops all have the same uneven cylinders.
        Random build(voice.cylinders * 977 + RoundToInt(voice.exhaustPitch));
        // At least one cylinder, because Sample takes `size() - 1` as an index.
        for (int i = 0; i < std::max(voice.cylinders, 1); ++i) {
            // A roughness of 0.3 gives 0.285. A draw of 1 then lowers strength to 0.715 and makes
            // the cylinder late by 0.114 of the gap.
            const float unevenness = 0.12f + 0.55f * voice.roughness;
            cylinders.push_back(
                {1.0f - unevenness * build.Value(), 0.4f * unevenness * build.Value()});
        }
    }

    float Sample(float rpm, float load) {
        // A cycle takes two turns, hence 120: at 3000 rpm there are 25 cycles a second, and four
        // cylinders fire 100 times. The whole part of `firings` is the cylinder, the rest the time
        // since its turn began.
        const float firings = crank(rpm / 120.0f) * cylinders.size();
        // Guards against rounding up to the number of cylinders.
        const std::size_t index = std::min<std::size_t>(firings, cylinders.size() - 1);
        if (index != firing) Fire(index, rpm, load);

        // At low speed a puff is over long before the next; at high speed they run together.
        const float sinceFiring = firings - index - cylinders[index].lateness;
        const float width = Lerp(0.10f, 0.2f, rpm / voice.maxRpm);
        // Fades the last sixth of each turn to nothing, because strength and lateness jump when
        // the next cylinder takes over.
        const float closing = Clamp01((1.0f - (firings - index)) * 6.0f);
        const float puff =
            strength * closing *
            Swell(sinceFiring,
                  Lerp(0.2f, 0.1f, load) * width * Lerp(0.4f, 3.0f, rpm / voice.maxRpm), width);

        const float noise = hiss();
        // The noise is scaled by the puff, so the rush is heard only while gas flows.
        const float exhaust = pipe((puff - 0.1f) + puff * noise * (0.15f + 0.45f * voice.rasp));
        const float body = exhaust * 0.35f + boom.Band(exhaust) * 0.7f +
                           throat.Band(exhaust) * (1.8f + 0.6f * load) + block.Band(exhaust) * 1.6f;
        const float breath = intake.Band(noise) * (0.02f + puff * 0.35f * load);
        const float knock = valves.Band(noise * Decay(firings - index, 0.06f));
        // Load drives the saturation from 1 up to 3 times. The knock is added after the muffler,
        // so it stays bright on a muffled engine.
        return muffler.Low(Saturate((body + breath) * (1.0f + 2.0f * load))) +
               knock * (0.05f + 0.4f * voice.clatter);
    }

private:
    struct Cylinder {
        float strength;
        float lateness;  ///< share of the time between firings
    };

    void Fire(std::size_t index, float rpm, float load) {
        firing = index;
        strength = cylinders[index].strength * (1.0f + hiss() * Lerp(0.2f, 0.08f, load));
        const float openness = (0.45f + 0.55f * load) * (0.5f + rpm / voice.maxRpm);
        // Opens with load and speed: at a rasp of 0.4, full load at maximum speed gives 3860 Hz,
        // coasting there about 2095.
        muffler.Tune(650.0f + (1100.0f + 2600.0f * voice.rasp) * openness);
    }

    // A copy, since the model lives on inside a clip's function after the caller's voice may be
    // gone.
    EngineVoice voice;
    std::vector<Cylinder> cylinders;
    Phase crank;
    Hiss hiss;
    Echo pipe;
    Filter boom, throat, block, intake, valves, muffler;
    // Matches no cylinder, so the first sample fires and sets the strength and the muffler.
    std::size_t firing = ~std::size_t{0};
    float strength = 1.0f;
};

AudioClipPtr EngineLoop(const EngineVoice& voice, float rpm, float load) {
    const float cycleSeconds = 120.0f / rpm;
    // Rounded up to whole cycles so that the pattern of cylinders runs on across the seam. At 850
    // rpm a cycle is 0.141 s and nine of them make 1.27 s. `rpm` must be above zero.
    const float seconds = std::ceil(1.2f / cycleSeconds) * cycleSeconds;
    return Loop(load == Pulling ? "Engine Pulling" : "Engine Coasting", seconds,
                Lerp(0.55f, 0.85f, load),
                [=, model = EngineModel(voice)](float) mutable { return model.Sample(rpm, load); });
}

/// The same samples, marked to play `factor` times as fast.
AudioClipPtr Quickened(const AudioClipPtr& clip, float factor) {
    // Only the rate is raised and the number of samples stays, so a factor of 1.5 plays them in
    // two thirds of the time. The captured pointer keeps the source clip alive.
    return std::make_shared<AudioClip>(
        clip->Name(), RoundToInt(clip->SampleRate() * factor),
        RoundToInt(clip->Length() * clip->SampleRate()),
        [clip](std::vector<float>& samples) { samples = clip->Samples(); });
}

/// The starter labours through a few compressions; then the engine catches, flares and settles.
AudioClipPtr StartClip(const EngineVoice& voice) {
    constexpr float Catch = 0.6f;  // seconds
    return Shot(
        "Engine Start", 1.7f, 0.75f,
        [=, model = EngineModel(voice), motor = Phase(), hiss = Hiss(5),
         gears = Filter(1500.0f, 1.2f)](float t) mutable {
            const float strain = Sine(t * 9.0f);
            const float starter =
                (Buzz(motor(190.0f + 35.0f * strain), 9) * 0.5f + gears.Band(hiss()) * 0.6f) *
                (0.65f - 0.35f * strain) * Clamp01(t / 0.03f) * InverseLerp(Catch + 0.1f, Catch, t);
            const float caught = InverseLerp(Catch - 0.05f, Catch + 0.1f, t);
            const float flare = Swell(t - Catch, 0.22f, 0.35f);
            const float rpm = Lerp(270.0f, voice.idleRpm, caught) + 2200.0f * flare;
            // Fades from 1.1 s to silence at the clip's end.
            const float level = Lerp(0.35f, 1.0f, caught) * InverseLerp(1.7f, 1.1f, t);
            return starter * 0.4f + model.Sample(rpm, Clamp01(flare * 2.0f)) * level;
        });
}

AudioClipPtr StopClip(const EngineVoice& voice) {
    return Shot("Engine Stop", 1.0f, 0.6f, [=, model = EngineModel(voice)](float t) mutable {
        // Speed and level fall together over 0.85 s. The speed stops at a tenth of idle, not at
        // zero.
        const float left = InverseLerp(0.85f, 0.0f, t);
        return model.Sample(voice.idleRpm * Lerp(0.1f, 1.0f, left), Coasting) * left +
               0.12f * Ring(t - 0.7f, 48.0f, 0.07f);
    });
}

/// The clips made in this run, by voice.
struct Voices {
    // The key compares every field of the voice, so a change in any one makes new clips.
    std::map<EngineVoice, EngineClips> made;
};

EngineClips MakeClips(const EngineVoice& voice) {
    EngineClips clips{.start = StartClip(voice), .stop = StopClip(voice)};
    clips.emitter.reverseWhine = Sounds::ReverseWhine();

    // Evenly spaced in pitch, so that no loop is stretched further than another.
    const float span = voice.maxRpm * 0.85f / voice.idleRpm;
    for (int i = 0; i < LayerCount; ++i) {
        // From idle to 85% of maximum in equal ratios: 800 and 7000 rpm give about 800, 1562, 3049
        // and 5950.
        const float rpm = voice.idleRpm * std::pow(span, i / (LayerCount - 1.0f));
        clips.emitter.layers.push_back(
            {rpm, EngineLoop(voice, rpm, Pulling), EngineLoop(voice, rpm, Coasting)});
    }

    // At `maxPitch` a clip must sound like maximum speed, so at pitch 1 it stands for 3500 of 7000
    // rpm. The layer made at 1562 rpm is therefore quickened about 2.24 times.
    const float rpmAtPitchOne = voice.maxRpm / clips.maxPitch;
    const auto tuned = [&](int index) {
        const EngineSoundSet::Layer& layer = clips.emitter.layers[index];
        return std::pair(Quickened(layer.pulling, rpmAtPitchOne / layer.rpm),
                         Quickened(layer.coasting, rpmAtPitchOne / layer.rpm));
    };
    // Idle has no second clip for lifting off, so only the coasting one is used.
    clips.idle = tuned(0).second;
    std::tie(clips.low, clips.lowOff) = tuned(1);
    std::tie(clips.medium, clips.mediumOff) = tuned(2);
    std::tie(clips.high, clips.highOff) = tuned(3);
    return clips;
}

}  // namespace

const EngineClips& EngineSounds(const EngineVoice& voice) {
    auto& made = PerRun<Voices>().made;
    auto found = made.find(voice);
    // Looked up first, since the clips would otherwise be made even for a known voice. Map entries
    // do not move when others are added, so references handed out earlier stay good for as long as
    // the run's Voices exist.
    if (found == made.end()) found = made.emplace(voice, MakeClips(voice)).first;
    return found->second;
}

std::shared_ptr<const TurboSoundPreset> TurboPreset() {
    // One preset shared by all callers, and const, so none can change it for the others.
    static const auto preset = std::make_shared<const TurboSoundPreset>(TurboSoundPreset{
        .masterVolume = 0.7f,
        .loopVolume = 0.4f,
        .turboLoopClip = Sounds::Turbo(),
        .maxRpmLoopClip = Sounds::TurboFlutter(),
        .chargerVolumeCurve = {{0.0f, 0.0f}, {0.25f, 0.05f}, {0.65f, 0.8f}, {1.0f, 1.0f}},
        .chargerPitchCurve = {{0.0f, 0.4f}, {0.6f, 1.0f}, {1.0f, 1.3f}},
        .oneShotVolumeCurve = {{0.0f, 0.0f}, {0.35f, 0.0f}, {0.7f, 0.6f}, {1.0f, 0.8f}},
        .longShotClips = Sounds::LongBlowOffs(),
        .shortShotClips = Sounds::BlowOffs(),
    });
    return preset;
}

}  // namespace Tarmavion::Content
