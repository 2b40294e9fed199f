#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/object.h"

namespace engine {
class AudioSource;
class WheelCollider;
}  // namespace engine

namespace Tarmavion {

/// A car's air suspension: raises and lowers each axle by its wheels' suspension travel, while a
/// lift or lower control is held or straight to a height picked on a slider, with a hiss of air.
/// Nothing is saved: the heights last until the car is spawned again.
class PneumaticSystem final : public engine::Component {
public:
    std::vector<engine::Ref<engine::WheelCollider>> frontWheels, rearWheels;
    float liftSpeed = 0.1f;  ///< metres of travel a second
    float maxSuspensionDistance = 0.5f;
    float minSuspensionDistance = 0.1f;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr pneumaticSound;

    // Held controls
    bool frontUp = false, frontDown = false, rearUp = false, rearDown = false;

    void SetFrontLift(bool state);
    void SetFrontLower(bool state);
    void SetRearLift(bool state);
    void SetRearLower(bool state);
    /// 0 is the lowest the axle goes, 1 the highest. Ends a held lift or lower of that axle.
    void SetFrontHeightNormalized(float value);
    void SetRearHeightNormalized(float value);
    float FrontHeightNormalized() const { return HeightOf(frontWheels); }
    float RearHeightNormalized() const { return HeightOf(rearWheels); }

private:
    using Wheels = std::vector<engine::Ref<engine::WheelCollider>>;

    void OnStart() override;
    void OnFrame() override;

    void Adjust(const Wheels& wheels, bool up, bool down) const;
    float HeightOf(const Wheels& wheels) const;
    void SetHeight(const Wheels& wheels, float value) const;
    void UpdateSound();
    void PlaySliderSound();
};

}  // namespace Tarmavion
