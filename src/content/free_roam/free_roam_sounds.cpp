/*
 * Makes free roam's cues from formulas rather than from recordings. Each maker hands Shot a name,
 * a length in seconds and a lambda that gives the sound at time t, and FreeRoamSounds gathers the
 * results into one list.
 */
#include "content/free_roam/free_roam_sounds.h"

#include "content/sounds/synth.h"

namespace Tarmavion::Content {

using namespace engine;
using namespace Synth;

namespace {

/// A soft electronic beep with a touch of its octave.
AudioClipPtr Beep(std::string name, float hertz, float seconds) {
    return Shot(std::move(name), seconds, 0.5f, [=](float t) {
        const float level = Swell(t, 0.004f, seconds * 0.45f);
        return level * (Sine(t * hertz) + 0.25f * Sine(t * hertz * 2.0f));
    });
}

/// Notes struck one after another, each ringing on.
AudioClipPtr Arpeggio(std::string name, std::vector<float> notes, float step, float ring) {
    // The last note starts at step * (count - 1), which leaves it step + 4 * ring to fade. Gate
    // Chime lasts 2 * 0.07 + 4 * 0.12 = 0.62 s, its second note starting at 0.07 s.
    const float seconds = step * static_cast<float>(notes.size()) + ring * 4.0f;
    return Shot(std::move(name), seconds, 0.5f, [=](float t) {
        float sum = 0.0f;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            // Each note runs on its own clock, negative until its turn comes.
            const float at = t - step * static_cast<float>(i);
            sum += Ring(at, notes[i], ring) + 0.3f * Ring(at, notes[i] * 2.0f, ring * 0.5f);
        }
        return sum;
    });
}

AudioClipPtr Shutter() {
    return Shot("Camera Shutter", 0.22f, 0.55f, [hiss = Hiss(7)](float t) mutable {
        const float click = Decay(t, 0.006f) + 0.8f * Decay(t - 0.07f, 0.008f);
        return click * hiss() + 0.4f * Ring(t, 2600.0f, 0.02f);
    });
}

AudioClipPtr Smash() {
    return Shot("Prop Smash", 0.5f, 0.6f, [hiss = Hiss(11)](float t) mutable {
        return Decay(t, 0.09f) * hiss() * 0.8f + Ring(t, 95.0f, 0.12f) +
               0.5f * Ring(t, 230.0f, 0.05f);
    });
}

AudioClipPtr Fail() {
    return Shot("Challenge Fail", 0.9f, 0.45f, [](float t) {
        // Multiplied by t again below, this gives a phase of 330t - 120t², so the pitch heard
        // drops by 240 Hz a second, twice the slope written here: from 330 Hz to 114 Hz at 0.9 s.
        const float fall = 330.0f - 120.0f * t;
        return Swell(t, 0.01f, 0.35f) * (Sine(t * fall) + 0.4f * Sine(t * fall * 1.5f));
    });
}

}  // namespace

std::vector<AudioClipPtr> FreeRoamSounds() {
    // Built on the first call only; later calls copy the list of pointers, not the sounds.
    static const std::vector<AudioClipPtr> clips{
        Beep("Countdown Beep", 660.0f, 0.25f),
        Beep("Go Beep", 1320.0f, 0.6f),
        Arpeggio("Gate Chime", {880.0f, 1318.5f}, 0.07f, 0.12f),
        Shutter(),
        Smash(),
        Arpeggio("Star Chime", {1046.5f, 1568.0f, 2093.0f}, 0.05f, 0.15f),
        Arpeggio("Reward Coins", {1318.5f, 1760.0f, 1318.5f, 1975.5f}, 0.06f, 0.08f),
        Fail(),
    };
    return clips;
}

}  // namespace Tarmavion::Content
