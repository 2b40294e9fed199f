/*
 * Plays a car's siren, indicator and horn sounds from keys, the car's state and pointer presses.
 * The siren and the indicator poll on each frame. The horn instead reacts to a press and its
 * release, and fades out in a routine that Silence can cut short at any time, on a new press or on
 * disabling.
 */
#include "vehicle_views/sounds/signal_sound_components.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;

void SirenController::OnFrame() {
    if (!audioSource) return;
    const auto playOn = [&](Key key, const AudioClipPtr& clip) {
        // Pressing the key of a clip that is already playing does not start it over.
        if (!Input::Pressed(key) || (audioSource->clip == clip && audioSource->IsPlaying())) return;
        audioSource->clip = clip;
        audioSource->Play();
    };
    playOn(Key::Digit1, wailClip);
    playOn(Key::Digit2, yelpClip);
    playOn(Key::Digit3, hiloClip);
    playOn(Key::Digit4, manualClip);
    playOn(Key::Digit5, airhornClip);
    if (Input::Released(Key::Digit4) || Input::Released(Key::Digit5)) audioSource->Stop();
}

void BlinkerTickTack::OnStart() {
    RequireCar();
    if (!audioSource) LogError("AudioSource is not assigned.");
    if (!tickClip || !tackClip) LogWarning("Required reference is not assigned.");
}

void BlinkerTickTack::OnFrame() {
    if (!car || !audioSource) return;
    if (car->indicatorsOn == CarState::IndicatorsOn::Off) {
        // A full timer makes the first sound come on the very frame that the indicators go on, not
        // one interval later.
        timer = interval;
        return;
    }
    timer += Time::Delta();
    if (timer < interval) return;
    if (const AudioClipPtr& clip = useTick ? tickClip : tackClip) audioSource->PlayOneShot(clip);
    timer = 0.0f;
    useTick = !useTick;
}

void DualHornFull::OnCreate() {
    if (!fiSound || !faSound) {
        LogError("AudioSources not assigned!");
        return SetEnabled(false);
    }
    tones = {Tone{fiSound, fiSound->Volume()}, Tone{faSound, faSound->Volume()}};
}

void DualHornFull::OnPointerDown(ui::PointerEvent&) {
    // Ends a fade left from the last press and brings the volumes back before a tone starts.
    Silence();
    pressedAt = Time::Now();
    PlayNextTone();
}

void DualHornFull::OnPointerUp(ui::PointerEvent&) {
    if (!ActiveAndEnabled()) return;
    // Released after 0.3 s, the other tone joins the first; after 1 s it does not.
    if (Time::Now() - pressedAt <= shortPressDuration) PlayNextTone();
    activeFadeRoutine.Stop();
    activeFadeRoutine = Run(FadeOut());
}

void DualHornFull::PlayNextTone() {
    // The turn passes on even when the source is missing or still playing. A tap passes it twice,
    // so the next press begins with the same tone again.
    const Ref<AudioSource>& source = std::exchange(isFiNext, !isFiNext) ? fiSound : faSound;
    if (source && !source->IsPlaying()) source->Play();
}

// In real time, like the sound itself: otherwise a pause would leave the horn blaring.
Routine DualHornFull::FadeOut() {
    for (float elapsed = 0.0f; elapsed < fadeDuration; elapsed += Time::UnscaledDelta()) {
        SetLevel(1.0f - elapsed / fadeDuration);
        co_await NextFrame();
    }
    Silence();
}

void DualHornFull::SetLevel(float level) const {
    for (const Tone& tone : tones) {
        if (tone.source) tone.source->SetVolume(tone.originalVolume * level);
    }
}

void DualHornFull::Silence() {
    activeFadeRoutine.Stop();
    for (const Tone& tone : tones) {
        if (tone.source) tone.source->Stop();
    }
    // Comes after the stops, so that the return to full volume is not heard.
    SetLevel(1.0f);
}

}  // namespace Tarmavion
