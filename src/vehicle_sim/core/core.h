#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
}

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// One sound of a vehicle, as `Traxvel_Core::NewAudioSource` is to make it.
struct VehicleSound {
    std::string name;
    engine::AudioClipPtr clip;
    engine::AudioMixerGroupPtr mixer;
    engine::Vec3 position;     ///< in the owner's axes
    float minDistance = 0.0f;  ///< metres; with both distances 0 the sound is flat
    float maxDistance = 0.0f;
    float volume = 0.0f;
    bool loop = false;
    bool playNow = true;
    bool destroyAfterFinished = false;
};

/// The base of the components that make up a vehicle, with the tools they share.
class Traxvel_Core : public engine::Component {
public:
    /// Makes a source on an object of its own, under the child "All Audio Sources" of `owner`.
    static engine::AudioSource& NewAudioSource(engine::Object& owner, const VehicleSound& sound);
    static void ProcessNewHighPassFilter(engine::AudioSource* source, float hertz, float resonance);
    static void ProcessNewLowPassFilter(engine::AudioSource* source, float hertz);

    /// Imposes the selected handling preset, if there is one.
    static void SetBehavior(Traxvel_CarControllerV3& car);
    /// For a template being built: gives each of the car's wheel models a wheel of its size.
    static void BuildWheelColliders(Traxvel_CarControllerV3& car);
};

}  // namespace Tarmavion
