/*
 * Renders a looping tune of eight bars straight into one sample buffer. MenuMusic sizes the clip
 * from the score and the tempo; its recipe then lets PlayBar and PlayDrums add notes through a
 * Track, and scales the finished mix. Track wraps its writes round the buffer, so the loop needs
 * no crossfade at its seam. Positions are in beats until Track::Start turns them into sample
 * indices.
 */
#include <array>

#include "procedural/sounds/sounds.h"
#include "procedural/sounds/synth.h"

using namespace engine;
using namespace Tarmavion::Content::Synth;

namespace Tarmavion::Content::Sounds {
namespace {

constexpr float Beat = 60.0f / 84.0f;  // seconds
constexpr int BeatsPerBar = 4;

/// Pitches are semitones, with 69 at 440 Hz.
struct Bar {
    int bass;
    std::array<int, 4> chord;
    std::array<int, 4> tune;  ///< 0 is a rest
};

constexpr std::array<Bar, 8> Score{{
    {45, {55, 59, 60, 64}, {76, 0, 71, 72}},
    {41, {55, 57, 60, 64}, {69, 0, 0, 0}},
    {48, {55, 59, 62, 64}, {67, 71, 74, 76}},
    {43, {55, 59, 62, 64}, {74, 0, 0, 0}},
    {45, {55, 59, 60, 64}, {76, 0, 79, 76}},
    {41, {55, 57, 60, 64}, {72, 0, 0, 69}},
    {38, {53, 57, 60, 64}, {74, 72, 69, 0}},
    {40, {55, 59, 62, 67}, {71, 0, 0, 0}},
}};
// Beats after the bar's start at which the four entries of Bar::tune sound, index for index.
constexpr std::array<float, 4> TuneBeats{0.5f, 1.5f, 2.0f, 3.0f};

/// Adds notes to a loop; what rings on past its end comes round to its start.
class Track {
public:
    explicit Track(std::vector<float>& samples) : samples(samples) {}

    /// An electric piano: the higher a partial, the sooner it dies.
    void Keys(float beat, int pitch, float level, float seconds) {
        // Twelve semitones double the pitch: 45 is 24 below 69, so it gives 440 / 4 = 110 Hz.
        const float hertz = 440.0f * std::exp2((pitch - 69) / 12.0f);
        Partial(beat, hertz, level, seconds);
        Partial(beat, hertz * 2.003f, level * 0.35f, seconds * 0.4f);
        Partial(beat, hertz * 4.01f, level * 0.1f, seconds * 0.12f);
    }

    void Strike(float beat, const std::vector<float>& drum, float level) {
        std::size_t at = Start(beat);
        for (const float sample : drum) Add(at, sample * level);
    }

private:
    // The buffer must not be empty and the beat not negative. Beat 32 of the 32-beat loop comes
    // out as index 0.
    std::size_t Start(float beat) const { return RoundToInt(beat * Beat * Rate) % samples.size(); }

    void Add(std::size_t& at, float sample) {
        // Notes overlap, so samples are summed; this relies on the buffer starting silent.
        samples[at] += sample;
        if (++at == samples.size()) at = 0;
    }

    /// A damped sine by recurrence, y[n] = 2 r cos(w) y[n-1] - r^2 y[n-2], which needs no sin().
    void Partial(float beat, float hertz, float level, float seconds) {
        const double turn = 2.0 * Pi * hertz * Tick, fall = std::exp(-1.0 * Tick / seconds);
        // Starting from 0 and level * sin(w), the n-th value is level * r^(n-1) * sin(n w).
        // Doubles keep the rounding error small, since each value is built on the two before it.
        const double first = 2.0 * fall * std::cos(turn), second = fall * fall;
        double previous = 0.0, current = level * std::sin(turn);
        // Four decay times bring the note down to e^-4, about 2% of its level. The last chord,
        // struck at beat 30.5, rings for 1.8 s or 2.52 beats, so its tail runs about a beat into
        // the loop's start.
        const int count = static_cast<int>(seconds * 4.0f * Rate);
        std::size_t at = Start(beat);
        for (int i = 0; i < count; ++i) {
            // Fades in over 200 samples and out over the last 2000, so that neither end clicks.
            const float edges = std::min({i / 200.0f, (count - i) / 2000.0f, 1.0f});
            Add(at, static_cast<float>(current) * edges);
            previous = std::exchange(current, first * current - second * previous);
        }
    }

    std::vector<float>& samples;
};

void PlayBar(Track& track, const Bar& bar, float start) {
    track.Keys(start, bar.bass, 0.5f, 0.55f);
    track.Keys(start + 2.5f, bar.bass, 0.35f, 0.35f);
    for (std::size_t i = 0; i < bar.chord.size(); ++i) {
        // In beats: 0.035 is 25 ms, which spreads the four notes over 75 ms.
        const float strum = i * 0.035f;
        track.Keys(start + strum, bar.chord[i], 0.16f, 0.9f);
        track.Keys(start + 2.5f + strum, bar.chord[i], 0.09f, 0.45f);
    }
    for (std::size_t i = 0; i < bar.tune.size(); ++i) {
        if (bar.tune[i] == 0) continue;
        track.Keys(start + TuneBeats[i], bar.tune[i], 0.17f, 0.5f);
        track.Keys(start + TuneBeats[i] + 0.75f, bar.tune[i], 0.05f, 0.4f);  // its echo
    }
}

void PlayDrums(Track& track, int beats) {
    // Returns the samples by value, so they outlive the temporary clip. Shot has scaled them to a
    // peak of 1, so the level given to Strike is the peak of the hit.
    const auto brush = [](float hertz, float seconds) {
        return Shot("Brush", seconds * 6.0f, 1.0f,
                    [=, hiss = Hiss(), tone = Filter(hertz)](float t) mutable {
                        return tone.Band(hiss()) * Swell(t, 0.003f, seconds);
                    })
            ->Samples();
    };
    const std::vector<float> hat = brush(8000.0f, 0.018f), snare = brush(2200.0f, 0.05f);
    const std::vector<float> kick =
        Shot("Kick", 0.3f, 1.0f, [phase = Phase()](float t) mutable {
            return Sine(phase(48.0f + 70.0f * Decay(t, 0.025f))) * Decay(t, 0.08f);
        })->Samples();
    for (int beat = 0; beat < beats; ++beat) {
        // Kick on even beats, snare on odd ones; with four beats to a bar, every bar opens on a
        // kick.
        track.Strike(beat, beat % 2 == 0 ? kick : snare, beat % 2 == 0 ? 0.35f : 0.13f);
        track.Strike(beat, hat, 0.04f);
        track.Strike(beat + 0.5f, hat, 0.07f);
    }
}

}  // namespace

Clip MenuMusic() {
    constexpr int Beats = Score.size() * BeatsPerBar;
    static const Clip clip = std::make_shared<AudioClip>(
        "Menu Music", Rate, RoundToInt(Beats * Beat * Rate), [](std::vector<float>& samples) {
            Track track(samples);
            for (std::size_t i = 0; i < Score.size(); ++i)
                PlayBar(track, Score[i], i * BeatsPerBar);
            PlayDrums(track, Beats);
            // Must come last: the levels above only set the balance, and this sets the loudness of
            // the whole.
            Normalize(samples, 0.5f);
        });
    return clip;
}

}  // namespace Tarmavion::Content::Sounds
