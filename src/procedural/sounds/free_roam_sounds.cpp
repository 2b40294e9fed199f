// The cues of free roam: countdown, start, gates, speed cameras, smashes, stars, rewards, failure.

#include "procedural/sounds/sounds.h"
#include "procedural/sounds/synth.h"

using namespace engine;
using namespace Tarmavion::Content::Synth;

namespace Tarmavion::Content::Sounds {
namespace {

/// A clean electronic beep with a touch of its octave.
float Beep(float t, float hertz, float seconds) {
    const float level = Swell(t, 0.004f, seconds);
    return level * (Sine(t * hertz) + 0.25f * Sine(t * hertz * 2.0f));
}

/// A bell-like chime: a few inharmonic partials that ring out.
float Chime(float t, float hertz, float seconds) {
    return Ring(t, hertz, seconds) + 0.5f * Ring(t, hertz * 2.76f, seconds * 0.5f) +
           0.25f * Ring(t, hertz * 5.4f, seconds * 0.25f);
}

Clip Countdown() {
    return Shot("Free Roam Countdown", 0.35f, 0.7f, [](float t) { return Beep(t, 880.0f, 0.09f); });
}

Clip Go() {
    return Shot("Free Roam Go", 0.8f, 0.75f, [](float t) {
        return Beep(t, 1320.0f, 0.22f) + 0.7f * Beep(t, 1760.0f, 0.22f) +
               0.5f * Beep(t, 660.0f, 0.3f);
    });
}

/// Two rising notes, as a gate is passed.
Clip Gate() {
    return Shot("Free Roam Gate", 0.6f, 0.7f, [](float t) {
        return Chime(t, 1046.5f, 0.12f) + Chime(t - 0.08f, 1568.0f, 0.18f);
    });
}

/// A shutter's click and the flash's whine, as a speed camera fires.
Clip Camera() {
    return Shot(
        "Free Roam Camera", 0.5f, 0.7f, [hiss = Hiss(7), click = Filter(3200.0f)](float t) mutable {
            const float shutter =
                click.Band(hiss()) * (Decay(t, 0.008f) + Decay(t - 0.05f, 0.006f));
            const float whine = Swell(t - 0.03f, 0.02f, 0.12f) * Sine(t * (2400.0f + 4000.0f * t));
            return 3.0f * shutter + 0.35f * whine;
        });
}

/// Plastic and wood giving way, with a thump under it.
Clip Smash() {
    return Shot("Free Roam Smash", 0.7f, 0.9f,
                [hiss = Hiss(11), crack = Filter(1800.0f, 1.2f),
                 rattle = Filter(900.0f, 3.0f)](float t) mutable {
                    const float noise = hiss();
                    const float crunch =
                        crack.Band(noise) * (Decay(t, 0.05f) + 0.6f * Decay(t - 0.07f, 0.08f));
                    const float pieces = rattle.Band(hiss.Crackle(300.0f * Decay(t - 0.05f, 0.2f)));
                    return Saturate(2.5f * crunch + Ring(t, 90.0f, 0.08f) + 0.8f * pieces);
                });
}

/// A bright rising arpeggio.
Clip Star() {
    return Shot("Free Roam Star", 1.0f, 0.7f, [](float t) {
        float sound = 0.0f;
        constexpr float Notes[] = {1318.5f, 1568.0f, 2093.0f, 2637.0f};
        for (int i = 0; i < 4; ++i) sound += Chime(t - 0.07f * i, Notes[i], 0.25f);
        return sound;
    });
}

/// Coins falling into a pile.
Clip Reward() {
    return Shot("Free Roam Reward", 0.9f, 0.7f, [](float t) {
        float sound = 0.0f;
        constexpr float Coins[] = {2637.0f, 3136.0f, 2793.0f, 3520.0f, 3951.0f};
        for (int i = 0; i < 5; ++i) sound += Chime(t - 0.055f * i, Coins[i], 0.09f);
        return sound;
    });
}

/// A falling two-note buzz.
Clip Fail() {
    return Shot("Free Roam Fail", 0.9f, 0.6f, [](float t) {
        const float first = Swell(t, 0.01f, 0.2f) * Buzz(t * 330.0f, 6);
        const float second = Swell(t - 0.22f, 0.01f, 0.3f) * Buzz(t * 247.0f, 6);
        return 0.5f * (first + second);
    });
}

}  // namespace

Clips FreeRoamCues() {
    static const Clips clips{Countdown(), Go(),   Gate(),   Camera(),
                             Smash(),     Star(), Reward(), Fail()};
    return clips;
}

}  // namespace Tarmavion::Content::Sounds
