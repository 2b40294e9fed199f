#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"

namespace engine {
class AudioSource;
}

namespace Tarmavion {

/// How a car sounds: the clips and levels of its template, and the sources it makes from them.
struct CarAudio {
    /// How many engine layers are blended. `Off` leaves the engine to another component.
    enum class AudioType { OneSource, TwoSource, ThreeSource, Off };

    AudioType txAudioType = AudioType::OneSource;
    bool autoCreateMotorOffSounds = true;  ///< off the throttle, the same clips play muffled
    bool useExternalTurboAudio = false;    ///< another component plays the turbo

    engine::AudioClipPtr motorStartClip, motorClipIdle;
    engine::AudioClipPtr motorClipHigh, motorClipMed, motorClipLow;
    engine::AudioClipPtr motorClipHighOff, motorClipMedOff, motorClipLowOff;

    float minMotorSoundPitch = 0.75f;
    float maxMotorSoundPitch = 1.75f;
    float maxMotorSoundVolume = 0.85f;
    float idleMotorSoundVolume = 0.85f;

    // In the car's axes
    engine::Vec3 motorSoundPosition{0.0f, 0.0f, 1.5f};
    engine::Vec3 gearClipPosition{0.0f, -0.5f, 0.5f};
    engine::Vec3 turboClipPosition{0.0f, 0.0f, 1.5f};
    engine::Vec3 exhaustClipPosition{0.0f, -0.5f, -2.0f};
    engine::Vec3 windClipPosition{0.0f, 0.0f, 2.0f};

    // Standing sources; those that the car has no use for stay empty
    engine::Ref<engine::AudioSource> engineClipHighQ, engineClipMedQ, engineClipLowQ;
    engine::Ref<engine::AudioSource> engineClipHighOffQ, engineClipMedOffQ, engineClipLowOffQ;
    engine::Ref<engine::AudioSource> engineClipIdleQ, reversingClipQ, windClipQ, brakeClipQ;
    engine::Ref<engine::AudioSource> NOSClipQ, turboClipQ, blowClip;

    // The latest one-shots, while they play
    engine::Ref<engine::AudioSource> engineStartClipQ, gearShiftingClip, crashClip;
};

}  // namespace Tarmavion
