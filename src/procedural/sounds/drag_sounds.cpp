/*
 * Makes the two beeps of a drag race's timing box from one recipe, each rendered at its first call
 * and then kept.
 */
#include "procedural/sounds/sounds.h"
#include "procedural/sounds/synth.h"

using namespace engine;
using namespace Tarmavion::Content::Synth;

namespace Tarmavion::Content::Sounds {
namespace {

/// A timing box's square-ish beep through a small horn speaker.
Clip Beep(std::string name, float hertz, float seconds) {
    return Shot(std::move(name), seconds, 0.55f,
                [=, speaker = Filter(hertz * 1.5f, 1.2f)](float t) mutable {
                    const float tone = Buzz(t * hertz, 5) + 0.3f * Sine(t * hertz * 2.0f);
                    // Rises over 6 ms and reaches zero exactly at the clip's end, so neither edge
                    // clicks.
                    const float gate = Clamp01(t / 0.006f) * Clamp01((seconds - t) / 0.03f);
                    return gate * speaker.Band(tone) * 1.6f + gate * 0.25f * tone;
                });
}

}  // namespace

Clip DragCountdown() {
    static const Clip clip = Beep("Drag Countdown", 784.0f, 0.22f);
    return clip;
}

Clip DragStart() {
    // Twice the countdown's pitch, an octave up, and about three times as long.
    static const Clip clip = Beep("Drag Start", 1568.0f, 0.7f);
    return clip;
}

}  // namespace Tarmavion::Content::Sounds
