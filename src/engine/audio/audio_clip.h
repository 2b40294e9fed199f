#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A mono sound. It holds a recipe in place of samples, so it costs nothing until it is heard.
class AudioClip {
public:
    /// Fills a silent buffer of the clip's length with samples in -1..1.
    using Recipe = std::function<void(std::vector<float>& samples)>;

    AudioClip(std::string name, int sampleRate, int sampleCount, Recipe recipe);
    static AudioClipPtr FromSamples(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    /// In seconds.
    float Length() const { return static_cast<float>(sampleCount) / sampleRate; }
    /// Runs the recipe.
    std::vector<float> Samples() const;

private:
    std::string name;
    int sampleRate;
    int sampleCount;
    Recipe recipe;
};

}  // namespace engine
