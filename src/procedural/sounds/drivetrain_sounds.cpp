/*
 * Synthesises the sounds of gearbox, turbo, supercharger, nitrous and exhaust. Each recipe is a
 * function of time handed to Shot or Loop. Many of them own noise sources and filters that carry
 * state from sample to sample, so time has to run forward without gaps. The public functions keep
 * their clips in statics, so the synthesis is done once.
 */
#include "procedural/sounds/sounds.h"
#include "procedural/sounds/synth.h"

using namespace engine;
using namespace Tarmavion::Content::Synth;

namespace Tarmavion::Content::Sounds {
namespace {

/// The lever leaves one gate and, `travel` seconds later, clunks into the next.
Clip GearShift(float travel, float pitch) {
    return Shot("Gear Shift", 0.3f, 0.7f,
                [=, hiss = Hiss(3), linkage = Filter(1900.0f * pitch, 2.0f)](float t) mutable {
                    // Negative until the lever lands, so the second click and both rings count
                    // from that moment.
                    const float home = t - travel;
                    const float clicks = 0.5f * Decay(t, 0.006f) + Decay(home, 0.009f);
                    return linkage.Band(hiss() * clicks) + Ring(home, 105.0f * pitch, 0.035f) +
                           0.4f * Ring(home, 340.0f * pitch, 0.02f);
                });
}

Clip TurboLoop(std::string name, float flutter) {
    return Loop(std::move(name), 1.5f, 0.5f,
                [=, hiss = Hiss(7), whistle = Filter(3600.0f, 45.0f),
                 air = Filter(5200.0f, 0.9f)](float t) mutable {
                    const float noise = hiss();
                    // In 1.5 s the tones make 5400 and 10800 whole turns and the flutter 21, so
                    // they meet at the seam. Another length or pitch has to keep this.
                    const float tone = 0.25f * Sine(t * 3600.0f) + 0.07f * Sine(t * 7200.0f);
                    return (tone + whistle.Band(noise) * 3.0f + air.Band(noise) * 0.4f) *
                           (1.0f + flutter * Sine(t * 14.0f));
                });
}

/// Escaping boost, chopped by the compressor's surge.
Clip BlowOff(float seconds, float hertz, float chop) {
    return Shot("Blow Off", seconds, 0.6f,
                [=, hiss = Hiss(11), surge = Phase(), valve = Filter(hertz, 3.0f),
                 air = Filter(5000.0f)](float t) mutable {
                    const float spent = t / seconds;
                    const float noise = hiss();
                    // The valve's pitch slides down to half, from 3800 to 1900 Hz for the first
                    // short clip.
                    const float rush = valve.Tune(hertz * (1.0f - 0.5f * spent)).Band(noise) +
                                       0.15f * air.High(noise);
                    // The surge slows from 24 to 12 beats a second. Phase adds up the changing
                    // rate, where multiplying it by `t` would bend the pitch wrongly. A chop of 0
                    // leaves the level alone, and 0.9 swings it between 0.1 and 1.9.
                    const float chopped = 1.0f + chop * Sine(surge(24.0f - 12.0f * spent));
                    return rush * chopped * Swell(t, 0.012f, seconds * 0.3f);
                });
}

Clip ExhaustPop(int seed) {
    Random random(seed);
    // The ranges do not overlap, so the third bang comes after the second. The latest starts at
    // 0.24 s and leaves 0.21 s to die away. The seed fixes it all, so a variant is the same each
    // time.
    const float second = random.Range(0.05f, 0.11f), third = random.Range(0.14f, 0.24f);
    const float boom = random.Range(85.0f, 125.0f);
    return Shot(
        "Exhaust Pop", 0.45f, 0.85f,
        [=, hiss = Hiss(seed), pipe = Echo(0.004f, -0.5f), tip = Filter(2400.0f)](float t) mutable {
            // Each call draws its own noise, so the three bangs are not copies of one another.
            const auto bang = [&](float at) {
                return 2.0f * hiss() * Decay(t - at, 0.018f) + 0.4f * Ring(t - at, boom, 0.02f);
            };
            const float bangs = bang(0.0f) + 0.45f * bang(second) + 0.25f * bang(third);
            return Saturate(2.5f * tip.Low(pipe(bangs)));
        });
}

}  // namespace

Clips GearShifts() {
    // The slower the lever, the deeper the clunk.
    static const Clips clips{GearShift(0.07f, 1.0f), GearShift(0.09f, 0.88f),
                             GearShift(0.06f, 1.12f)};
    return clips;
}

Clip ReverseWhine() {
    static const Clip clip = Loop("Reverse Whine", 1.0f, 0.4f, [](float t) {
        // All the rates are whole numbers of hertz, so the one-second loop closes without a jump.
        // The small wobble is added to the phase and shifts the pitch to and fro.
        const float mesh = t * 880.0f + 0.12f * Sine(t * 22.0f);
        return (Sine(mesh) + 0.4f * Sine(mesh * 2.0f) + 0.15f * Sine(mesh * 3.0f) +
                0.35f * Sine(t * 638.0f)) *
               (1.0f + 0.2f * Sine(t * 44.0f));
    });
    return clip;
}

Clip Turbo() {
    static const Clip clip = TurboLoop("Turbo", 0.0f);
    return clip;
}

Clip TurboFlutter() {
    static const Clip clip = TurboLoop("Turbo Flutter", 0.6f);
    return clip;
}

Clips BlowOffs() {
    static const Clips clips{BlowOff(0.4f, 3800.0f, 0.0f), BlowOff(0.45f, 3100.0f, 0.3f)};
    return clips;
}

Clips LongBlowOffs() {
    // About twice as long as the short ones and chopped harder.
    static const Clips clips{BlowOff(0.85f, 3300.0f, 0.9f), BlowOff(0.75f, 4200.0f, 0.5f)};
    return clips;
}

Clip Supercharger() {
    static const Clip clip =
        Loop("Supercharger", 1.0f, 0.2f,
             [hiss = Hiss(13), air = Filter(2400.0f, 2.0f)](float t) mutable {
                 // 620 and 31 turns fit the second exactly.
                 return Buzz(t * 620.0f + 0.05f * Sine(t * 31.0f), 5) + 0.3f * air.Band(hiss());
             });
    return clip;
}

Clip Nitrous() {
    static const Clip clip =
        Loop("Nitrous", 2.0f, 0.75f,
             [hiss = Hiss(17), jet = Filter(4200.0f, 1.0f), roar = Filter(260.0f, 1.2f),
              flicker = Drift(35.0f, 2)](float) mutable {
                 // The jet and the roar take separate draws, so they do not move together.
                 return 0.5f * jet.Band(hiss()) + roar.Low(hiss()) * (2.2f + flicker());
             });
    return clip;
}

Clips ExhaustPops() {
    static const Clips clips{ExhaustPop(1), ExhaustPop(2), ExhaustPop(3)};
    return clips;
}

}  // namespace Tarmavion::Content::Sounds
