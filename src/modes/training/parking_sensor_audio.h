#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class AudioSource;
}

namespace Tarmavion {

/// The parking sensors' beeper: beeps faster as the nearest obstacle comes closer, and holds a
/// tone when the car all but touches it. Silent while the game is paused.
class ParkingSensorAudio final : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;  ///< flat, not playing on its own
    engine::AudioClipPtr beep;                ///< short
    engine::AudioClipPtr tone;                ///< loopable

    /// Metres to the nearest obstacle; infinite for none. Switches the beeper on or off.
    void SetDistance(float metres);

    float Interval() const { return interval; }
    bool Continuous() const { return continuous; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    void StopTone();

    float interval = 0.0f;
    double nextBeep = 0.0;
    bool continuous = false;
};

}  // namespace Tarmavion
