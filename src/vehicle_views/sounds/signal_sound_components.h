#pragma once

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/ui/pointer/pointer_event.h"
#include "vehicle_views/car_component.h"

namespace Tarmavion {

/// A siren on keys 1 to 5 that only this player hears. The last two sound while they are held.
class SirenController final : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr wailClip, yelpClip, hiloClip, manualClip, airhornClip;

private:
    void OnFrame() override;
};

/// Ticks and tacks by turns while any indicator is on.
class BlinkerTickTack final : public CarComponent {
public:
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr tickClip, tackClip;
    float interval = 0.5f;  ///< seconds

private:
    void OnStart() override;
    void OnFrame() override;

    float timer = 0.0f;
    bool useTick = true;
};

/// A two-tone horn on a button: a tap sounds both tones, a long press one of them by turns.
class DualHornFull final : public engine::Component, public engine::ui::PressHandler {
public:
    engine::Ref<engine::AudioSource> fiSound, faSound;
    float fadeDuration = 1.0f;        ///< seconds
    float shortPressDuration = 0.4f;  ///< seconds

private:
    struct Tone {
        engine::Ref<engine::AudioSource> source;
        float originalVolume = 0.0f;
    };

    void OnCreate() override;
    void OnDisable() override { Silence(); }
    void OnPointerDown(engine::ui::PointerEvent&) override;
    void OnPointerUp(engine::ui::PointerEvent&) override;

    void PlayNextTone();
    engine::Routine FadeOut();
    void SetLevel(float level) const;
    void Silence();

    std::array<Tone, 2> tones;
    bool isFiNext = true;
    double pressedAt = 0.0;  ///< game time
    engine::RoutineHandle activeFadeRoutine;
};

}  // namespace Tarmavion
