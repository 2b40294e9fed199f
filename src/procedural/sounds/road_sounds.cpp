/*
 * Makes the noises of tyres, brakes, air and bumps by sending noise through filters and moving
 * their pitch or level over time. Lasting sounds go through Loop, which also runs the voice for a
 * short while before time 0 and fades the clip's end into that lead-in. Single events go through
 * Shot. LooseSkid serves the three loose surfaces and AirRush the three sounds of escaping or
 * entering air; both return voices or clips that own their filters and noise.
 */
#include "procedural/sounds/sounds.h"
#include "procedural/sounds/synth.h"

using namespace engine;
using namespace Tarmavion::Content::Synth;

namespace Tarmavion::Content::Sounds {
namespace {

/// A tyre ploughing through something loose: a rush around `hertz`, with stones in it.
Clip LooseSkid(std::string name, float hertz, float stonesPerSecond, float peak) {
    // The stones ring at 2.2 times the rush, so gravel at 1100 Hz has them at 2420 Hz. The weights
    // only set the balance, since Loop scales the result to `peak`.
    return Loop(std::move(name), 2.0f, peak,
                [=, hiss = Hiss(19), rush = Filter(hertz, 0.6f), rumble = Filter(140.0f),
                 stones = Filter(hertz * 2.2f, 2.0f), surge = Drift(18.0f, 3)](float) mutable {
                    return rush.Band(hiss()) * (0.5f + 0.2f * surge()) + 1.6f * rumble.Low(hiss()) +
                           5.0f * stones.Band(hiss.Crackle(stonesPerSecond));
                });
}

/// Air through a valve, whose note slides between two pitches.
Voice AirRush(float seconds, float fromHertz, float toHertz) {
    // Retunes the valve for each sample before filtering. `seconds` should equal the clip's
    // length, so that the slide ends with the clip: halfway through TyreInflate the note is at
    // 2850 Hz.
    return [=, hiss = Hiss(23), valve = Filter(fromHertz, 1.5f)](float t) mutable {
        return valve.Tune(Lerp(fromHertz, toHertz, t / seconds)).Band(hiss()) *
               Swell(t, 0.03f, seconds * 0.45f);
    };
}

}  // namespace

Clip AsphaltSkid() {
    // Rubber sticks and slips at a pitch that never holds still; two tread blocks squeal at once.
    static const Clip clip =
        Loop("Asphalt Skid", 2.5f, 0.6f,
             [hiss = Hiss(29), first = Phase(), second = Phase(), slow = Drift(7.0f, 1),
              fast = Drift(260.0f, 2), other = Drift(170.0f, 3), grip = Drift(24.0f, 4),
              scrub = Filter(1300.0f, 1.0f), road = Filter(220.0f)](float) mutable {
                 // Read once per sample and kept, because both tones use them and another call
                 // would move the drift on. A positive wander raises the low tone and lowers the
                 // high one. Bite trades their levels: 1.0 against 0.2 at bite 1, 0.5 against 0.6
                 // at bite -1.
                 const float wander = slow(), bite = grip();
                 const float low = Buzz(first(940.0f + 45.0f * wander + 50.0f * fast()), 3);
                 const float high = Buzz(second(1230.0f - 40.0f * wander + 70.0f * other()), 2);
                 return low * (0.75f + 0.25f * bite) + high * (0.4f - 0.2f * bite) +
                        0.7f * scrub.Band(hiss()) + 1.2f * road.Low(hiss());
             });
    return clip;
}

Clip GravelSkid() {
    static const Clip clip = LooseSkid("Gravel Skid", 1100.0f, 420.0f, 0.8f);
    return clip;
}

Clip GrassSkid() {
    static const Clip clip = LooseSkid("Grass Skid", 520.0f, 40.0f, 0.55f);
    return clip;
}

Clip SandSkid() {
    static const Clip clip = LooseSkid("Sand Skid", 2100.0f, 15.0f, 0.5f);
    return clip;
}

Clip Brakes() {
    static const Clip clip =
        Loop("Brakes", 1.5f, 0.5f,
             [hiss = Hiss(31), pads = Filter(1700.0f, 1.2f),
              squeal = Filter(2900.0f, 70.0f)](float t) mutable {
                 // The very narrow squeal filter turns noise into a near-tone at 2900 Hz. The 8 Hz
                 // pulsing makes 12 whole turns in 1.5 s, so it meets itself at the seam.
                 return (pads.Band(hiss()) * 0.5f + squeal.Band(hiss()) * 4.0f) *
                        (1.0f + 0.25f * Sine(t * 8.0f));
             });
    return clip;
}

Clip Wind() {
    static const Clip clip =
        Loop("Wind", 4.0f, 0.9f,
             [hiss = Hiss(37), buffet = Filter(170.0f), rush = Filter(750.0f, 0.6f),
              gust = Drift(1.3f, 5), flap = Drift(11.0f, 6)](float) mutable {
                 // The low buffeting and the higher rush follow separate drifts, so they do not
                 // swell together.
                 return buffet.Low(hiss()) * (2.2f + 0.7f * flap()) +
                        rush.Band(hiss()) * (0.8f + 0.25f * gust());
             });
    return clip;
}

Clip Bump() {
    static const Clip clip =
        Shot("Bump", 0.35f, 0.7f, [hiss = Hiss(41), trim = Filter(700.0f)](float t) mutable {
            // The trim rattles twice, the second time 60 ms later and at 0.4 of the strength.
            return Ring(t, 62.0f, 0.07f) + 0.5f * Ring(t, 148.0f, 0.04f) +
                   trim.Band(hiss()) * (Decay(t, 0.02f) + 0.4f * Decay(t - 0.06f, 0.03f));
        });
    return clip;
}

Clip TyreDeflate() {
    static const Clip clip =
        Shot("Tyre Deflate", 1.5f, 0.85f,
             [hiss = Hiss(43), air = AirRush(1.5f, 4500.0f, 1800.0f)](float t) mutable {
                 const float burst = hiss() * Decay(t, 0.02f) + Ring(t, 90.0f, 0.05f);
                 // Only the burst is saturated; the air is added afterwards and keeps its own
                 // shape.
                 return Saturate(2.0f * burst) + 0.6f * air(t);
             });
    return clip;
}

Clip TyreInflate() {
    static const Clip clip = Shot("Tyre Inflate", 0.9f, 0.5f, AirRush(0.9f, 1500.0f, 4200.0f));
    return clip;
}

Clip FlatTyre() {
    static const Clip clip =
        Loop("Flat Tyre", 1.0f, 0.7f, [hiss = Hiss(47), rubber = Filter(480.0f)](float t) mutable {
            // Seven flaps fit the 1 s loop exactly, so the rhythm carries on over the seam. The
            // 0.06 s offset puts the last flap at 0.94 s, ahead of the 25 ms crossfade at the end.
            const float sinceFlap = Repeat(t + 0.06f, 1.0f / 7.0f);
            return Ring(sinceFlap, 78.0f, 0.025f) +
                   rubber.Band(hiss()) * (0.3f + 2.0f * Decay(sinceFlap, 0.02f));
        });
    return clip;
}

Clip AirSuspension() {
    static const Clip clip = Shot("Air Suspension", 0.8f, 0.5f, AirRush(0.8f, 5200.0f, 3000.0f));
    return clip;
}

}  // namespace Tarmavion::Content::Sounds
