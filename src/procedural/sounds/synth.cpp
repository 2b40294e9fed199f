#include "procedural/sounds/synth.h"

#include <algorithm>

using namespace engine;

namespace Tarmavion::Content::Synth {
namespace {

constexpr float LowestHeard = 22.0f;  // hertz

/// A sound that starts on a loop jumps from silence to its first sample, which clicks. A loop runs
/// round, so it may as well begin at its quietest sample near the start.
void BeginQuietly(std::vector<float>& samples) {
    const auto near = samples.begin() + std::min<std::ptrdiff_t>(std::ssize(samples), Rate / 20);
    const auto quietest = std::ranges::min_element(samples.begin(), near, {},
                                                   [](float sample) { return std::abs(sample); });
    std::rotate(samples.begin(), quietest, samples.end());
}

AudioClipPtr MakeClip(std::string name, float seconds, AudioClip::Recipe recipe) {
    return std::make_shared<AudioClip>(std::move(name), Rate, RoundToInt(seconds * Rate),
                                       std::move(recipe));
}

}  // namespace

AudioClipPtr Shot(std::string name, float seconds, float peak, Voice voice) {
    return MakeClip(std::move(name), seconds, [=](std::vector<float>& samples) {
        Voice playing = voice;
        Filter centred(LowestHeard);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const float time = i * Tick;
            const float fade = Clamp01(time / 0.0005f) * Clamp01((1.0f - time / seconds) * 8.0f);
            samples[i] = centred.High(playing(time)) * fade;
        }
        Normalize(samples, peak);
    });
}

AudioClipPtr Loop(std::string name, float seconds, float peak, Voice voice) {
    return MakeClip(std::move(name), seconds, [=](std::vector<float>& samples) {
        // The voice starts early: first its filters settle, then comes what leads up to time 0,
        // into which the clip's end is faded.
        constexpr int Settling = Rate / 8, Overlap = Rate / 40;
        Voice playing = voice;
        Filter centred(LowestHeard);
        std::vector<float> leadIn(Overlap);
        const int count = static_cast<int>(samples.size());
        for (int i = -Settling - Overlap; i < count; ++i) {
            const float sample = centred.High(playing(i * Tick));
            if (i >= 0) samples[i] = sample;
            if (i < 0 && i >= -Overlap) leadIn[i + Overlap] = sample;
        }
        for (int i = 0; i < Overlap; ++i) {
            float& sample = samples[count - Overlap + i];
            sample = Lerp(sample, leadIn[i], (i + 1.0f) / Overlap);
        }
        BeginQuietly(samples);
        Normalize(samples, peak);
    });
}

void Normalize(std::vector<float>& samples, float peak) {
    float largest = 1e-6f;
    for (const float sample : samples) largest = std::max(largest, std::abs(sample));
    for (float& sample : samples) sample *= peak / largest;
}

Filter& Filter::Tune(float hertz) {
    gain = std::tan(Pi * Clamp(hertz * Tick, 0.0001f, 0.48f));
    scale = 1.0f / (1.0f + gain * (gain + damping));
    return *this;
}

float Buzz(float cycles, int harmonics) {
    // sin((n + 1) x) = 2 cos(x) sin(n x) - sin((n - 1) x)
    const float twiceCosine = 2.0f * Sine(cycles + 0.25f);
    float previous = 0.0f, current = Sine(cycles), sum = 0.0f;
    for (int n = 1; n <= harmonics; ++n) {
        sum += current / n;
        previous = std::exchange(current, twiceCosine * current - previous);
    }
    return sum * 0.55f;
}

}  // namespace Tarmavion::Content::Synth
