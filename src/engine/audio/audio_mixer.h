#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AudioMixerGroup;
using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

/// A fader shared by the sources routed to it.
struct AudioMixerGroup {
    static constexpr float Silence = -80.0f;  ///< decibels

    std::string name;
    AudioMixerGroupPtr parent;
    float decibels = 0.0f;

    /// The factor on amplitude of this fader and those above it.
    float Gain() const;
};

/// Gives faders the names by which settings move them.
class AudioMixer {
public:
    void Expose(std::string parameter, AudioMixerGroupPtr group);
    /// False when no fader has that name.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;

private:
    std::map<std::string, AudioMixerGroupPtr, std::less<>> exposed;
};

}  // namespace engine
