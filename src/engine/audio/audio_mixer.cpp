/*
 * Mixer groups form a chain through their parents, and exposed names let a caller set or read one
 * group's decibels, which count the next time Gain runs.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>

namespace engine {

float AudioMixerGroup::Gain() const {
    if (decibels <= Silence) return 0.0f;
    // Twenty decibels are a factor of ten, so -20 under a parent at -20 gives 0.1 * 0.1 = 0.01.
    return std::pow(10.0f, decibels / 20.0f) * (parent ? parent->Gain() : 1.0f);
}

void AudioMixer::Expose(std::string parameter, AudioMixerGroupPtr group) {
    exposed[std::move(parameter)] = std::move(group);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const auto found = exposed.find(parameter);
    if (found == exposed.end()) return false;
    found->second->decibels = decibels;
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    const auto found = exposed.find(parameter);
    if (found == exposed.end()) return std::nullopt;
    return found->second->decibels;
}

}  // namespace engine
