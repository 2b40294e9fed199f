/*
 * Makes a clip's samples on demand by running its recipe, anew for each call to Samples.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int sampleCount, Recipe recipe)
    : name(std::move(name)),
      sampleRate(std::max(sampleRate, 1)),
      sampleCount(std::max(sampleCount, 0)),
      recipe(std::move(recipe)) {}

AudioClipPtr AudioClip::FromSamples(std::string name, int sampleRate, std::vector<float> samples) {
    // Read before the vector is moved into the recipe.
    const int count = static_cast<int>(samples.size());
    return std::make_shared<AudioClip>(
        std::move(name), sampleRate, count,
        [samples = std::move(samples)](std::vector<float>& buffer) { buffer = samples; });
}

std::vector<float> AudioClip::Samples() const {
    // Starts zeroed, so a clip without a recipe is silent.
    std::vector<float> samples(sampleCount);
    if (recipe) recipe(samples);
    return samples;
}

}  // namespace engine
