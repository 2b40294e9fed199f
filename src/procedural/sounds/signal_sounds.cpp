/*
 * Makes the indicator clicks, horns, sirens, drone and button click, mostly from summed harmonics
 * and short rings. Siren takes a pitch curve over one turn of the loop, and the named sirens
 * differ only in that curve and their length. Periodic sounds are kept to whole cycles per loop,
 * by choice of pitch or by trimming, so that the seam falls in phase.
 */
#include "procedural/sounds/sounds.h"
#include "procedural/sounds/synth.h"

using namespace engine;
using namespace Tarmavion::Content::Synth;

namespace Tarmavion::Content::Sounds {
namespace {

Clip Relay(std::string name, float hertz) {
    // The two side rings scale with the main pitch, so tick and tock share one character: 2100 Hz
    // brings 4830 and 777 Hz.
    return Shot(std::move(name), 0.08f, 0.4f, [=](float t) {
        return Ring(t, hertz, 0.005f) + 0.5f * Ring(t, hertz * 2.3f, 0.003f) +
               0.5f * Ring(t, hertz * 0.37f, 0.009f);
    });
}

/// Buzzing diaphragms behind a flared trumpet.
Clip Horn(std::string name, std::vector<float> notes, float flare) {
    return Loop(std::move(name), 2.0f, 0.6f, [=, trumpet = Filter(flare, 2.0f)](float t) mutable {
        float buzz = 0.0f;
        // Notes must make whole cycles in 2 s, as 277.5 Hz does with 555. The 0.1 s offset moves
        // the point where all notes align to 1.9 s, away from the seam.
        for (const float hertz : notes)
            buzz += Buzz((t + 0.1f) * hertz + 0.01f * Sine(t * 13.0f), 14);
        return Saturate(buzz + 2.5f * trumpet.Band(buzz));
    });
}

}  // namespace

// `hertzAt` runs here at once and again when the clip is rendered, so it must give the same
// answers and own what it captures. Its pitch must add up to at least one cycle.
Clip Siren(std::string name, float seconds, std::function<float(float)> hertzAt) {
    // The pitch is trimmed so that the loop holds a whole number of cycles.
    const int count = RoundToInt(seconds * Rate);
    double cycles = 0.0;
    for (int i = 0; i < count; ++i) cycles += hertzAt(static_cast<float>(i) / count) * Tick;
    // A sum of 1000.4 cycles gives a trim of about 0.9996, too small a change to hear.
    const float trim = static_cast<float>(std::round(cycles) / cycles);

    return Loop(std::move(name), seconds, 0.6f,
                [=, phase = Phase(), speaker = Filter(1700.0f, 0.9f)](float t) mutable {
                    // Repeat wraps the lead-in before time 0 onto the loop's end: in a 3 s loop,
                    // -0.15 s reads turn 0.95.
                    const float tone = phase(trim * hertzAt(Repeat(t / seconds, 1.0f)));
                    // Half a cycle's shift flips the odd harmonics, so subtracting leaves them at
                    // 1.7 and the even ones at 0.3.
                    return speaker.Band(Buzz(tone, 7) - 0.7f * Buzz(tone + 0.5f, 7));
                });
}

Clip IndicatorTick() {
    static const Clip clip = Relay("Indicator Tick", 2100.0f);
    return clip;
}

Clip IndicatorTock() {
    static const Clip clip = Relay("Indicator Tock", 1500.0f);
    return clip;
}

Clip HornHigh() {
    static const Clip clip = Horn("Horn High", {500.0f}, 2400.0f);
    return clip;
}

Clip HornLow() {
    static const Clip clip = Horn("Horn Low", {405.0f}, 2000.0f);
    return clip;
}

Clip AirHorn() {
    static const Clip clip = Horn("Air Horn", {185.0f, 233.0f, 277.5f}, 1100.0f);
    return clip;
}

Clip SirenWail() {
    static const Clip clip = Siren("Siren Wail", 4.0f, [](float turn) {
        return Lerp(620.0f, 1400.0f, 1.0f - Square(1.0f - PingPong(turn * 2.0f, 1.0f)));
    });
    return clip;
}

Clip SirenYelp() {
    // PingPong takes 2 for a rise and fall, so 8 gives four whole sweeps in 1.2 s.
    static const Clip clip = Siren("Siren Yelp", 1.2f, [](float turn) {
        return Lerp(650.0f, 1450.0f, PingPong(turn * 8.0f, 1.0f));
    });
    return clip;
}

Clip SirenHiLo() {
    static const Clip clip =
        Siren("Siren Hi-Lo", 1.1f, [](float turn) { return turn < 0.5f ? 930.0f : 700.0f; });
    return clip;
}

Clip SirenManual() {
    // The last factor falls from 1 at turn 0.85 to 0 at turn 1, bringing the pitch back to 420 Hz
    // for the next round.
    static const Clip clip = Siren("Siren Manual", 3.0f, [](float turn) {
        return Lerp(420.0f, 1300.0f, (1.0f - Decay(turn, 0.14f)) * InverseLerp(1.0f, 0.85f, turn));
    });
    return clip;
}

Clip Drone() {
    // Four rotors, never quite in step.
    static const Clip clip =
        Loop("Drone", 2.0f, 0.4f, [hiss = Hiss(61), wash = Filter(2200.0f)](float t) mutable {
            float rotors = 0.0f;
            // The pitches are multiples of 0.5 Hz, so they fit the 2 s loop; their gaps of 5.5 and
            // 6.5 Hz make the throb.
            for (const float hertz : {196.0f, 201.5f, 208.0f, 213.5f}) rotors += Buzz(t * hertz, 8);
            return rotors + 0.9f * wash.Band(hiss());
        });
    return clip;
}

Clip Click() {
    static const Clip clip = Shot("Click", 0.09f, 0.35f, [](float t) {
        return Ring(t, 1050.0f, 0.012f) + 0.4f * Ring(t, 2100.0f, 0.006f) +
               0.5f * Ring(t, 350.0f, 0.014f);
    });
    return clip;
}

}  // namespace Tarmavion::Content::Sounds
