#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

/// Oscillators, filters and envelopes, from which every sound of the game is made.
namespace Tarmavion::Content::Synth {

inline constexpr int Rate = 32000;  ///< samples a second
inline constexpr float Tick = 1.0f / Rate;

/// Gives the sample at a time in seconds; called once for each sample, in order.
using Voice = std::function<float(float time)>;

/// A sound that plays once, scaled to `peak` and faded at both ends.
engine::AudioClipPtr Shot(std::string name, float seconds, float peak, Voice voice);
/// A sound whose end runs into its start. Its tones should fit `seconds` a whole number of times.
engine::AudioClipPtr Loop(std::string name, float seconds, float peak, Voice voice);
/// Scales the samples so that the largest is `peak`.
void Normalize(std::vector<float>& samples, float peak);

inline float Sine(float cycles) {
    return std::sin(2.0f * engine::Pi * (cycles - std::floor(cycles)));
}

/// 0 before time 0, then a jump to 1 that dies away by 1/e every `seconds`.
inline float Decay(float time, float seconds) {
    return time < 0.0f || time > 16.0f * seconds ? 0.0f : std::exp(-time / seconds);
}

/// Like Decay, but it takes `attack` seconds to rise.
inline float Swell(float time, float attack, float seconds) {
    return engine::Clamp01(time / attack) * Decay(time, seconds);
}

/// One ringing partial of something struck at time 0.
inline float Ring(float time, float hertz, float seconds) {
    const float level = Decay(time, seconds);
    return level > 0.0f ? level * Sine(time * hertz) : 0.0f;
}

/// White noise in -1..1.
class Hiss {
public:
    explicit Hiss(std::uint64_t seed = 1) : random(seed) {}

    float operator()() { return random.Range(-1.0f, 1.0f); }
    /// Silence, but for about `perSecond` single spikes.
    float Crackle(float perSecond) { return random.Chance(perSecond * Tick) ? (*this)() : 0.0f; }

private:
    engine::Random random;
};

/// Drifts smoothly through -1..1, turning about `hertz` times a second.
class Drift {
public:
    Drift(float hertz, std::uint64_t seed) : step(hertz * Tick), hiss(seed) {}

    float operator()() {
        if ((progress += step) >= 1.0f) {
            progress -= 1.0f;
            from = std::exchange(to, hiss());
        }
        return engine::SmoothStep(from, to, progress);
    }

private:
    float step;
    Hiss hiss;
    float progress = 1.0f, from = 0.0f, to = 0.0f;
};

/// Counts the cycles of a tone whose pitch moves.
class Phase {
public:
    /// Moves on by one sample; in 0..1.
    float operator()(float hertz) {
        cycles += static_cast<double>(hertz) * Tick;
        cycles -= std::floor(cycles);
        return static_cast<float>(cycles);
    }

private:
    double cycles = 0.0;
};

/// A state-variable filter. One instance serves one signal and one of its three outputs.
class Filter {
public:
    explicit Filter(float hertz, float resonance = 0.7f) : damping(1.0f / resonance) {
        Tune(hertz);
    }

    Filter& Tune(float hertz);
    float Low(float input) { return Run(input).low; }
    float Band(float input) { return Run(input).band * damping; }
    float High(float input) { return Run(input).high; }

private:
    struct Outputs {
        float low, band, high;
    };

    Outputs Run(float input) {
        // The offset keeps a fading state out of the subnormal numbers, which are very slow.
        const float high = (input + 1e-12f - (damping + gain) * first - second) * scale;
        const float band = gain * high + first;
        const float low = gain * band + second;
        first = gain * high + band;
        second = gain * band + low;
        return {low, band, high};
    }

    float damping, gain = 0.0f, scale = 0.0f;
    float first = 0.0f, second = 0.0f;
};

/// A delay that feeds back on itself: a pipe when short, a room when long.
class Echo {
public:
    Echo(float seconds, float feedback)
        : line(std::max(1, static_cast<int>(seconds * Rate))), feedback(feedback) {}

    float operator()(float input) {
        const float output = input + line[cursor] * feedback;
        line[cursor] = output;
        if (++cursor == line.size()) cursor = 0;
        return output;
    }

private:
    std::vector<float> line;
    float feedback;
    std::size_t cursor = 0;
};

/// Rounds off peaks, as an overdriven loudspeaker does.
inline float Saturate(float sample) {
    return sample / (1.0f + std::abs(sample));
}

/// A bright tone: the first harmonics of a sawtooth.
float Buzz(float cycles, int harmonics);

}  // namespace Tarmavion::Content::Synth
