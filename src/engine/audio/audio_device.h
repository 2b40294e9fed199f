#pragma once

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/sound_stage.h"

namespace engine {

/// An OpenAL device whose voices follow the list of what is heard.
class AudioDevice {
public:
    /// Null when there is no such device.
    static std::unique_ptr<AudioDevice> Open(AudioOutput::Kind kind);

    struct Context;
    explicit AudioDevice(std::unique_ptr<Context> context);
    ~AudioDevice();

    void Play(std::span<const HeardSound> sounds);
    int VoicesInUse() const;
    /// Mixes a loopback's next samples, left and right in turn.
    void Render(std::span<float> samples);

private:
    struct Voice {
        unsigned source = 0;
        std::uint64_t sound = 0;  ///< 0 when free or fading out
        AudioClipPtr clip;        ///< null when free
        int fadeFrames = 0;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned name = 0;
    };

    void FadeOutUnheard(std::span<const HeardSound> sounds);
    void Start(const HeardSound& sound);
    void Shape(const Voice& voice, const HeardSound& sound);
    unsigned BufferOf(const AudioClipPtr& clip);

    std::unique_ptr<Context> context;
    std::vector<Voice> voices;
    std::unordered_map<const AudioClip*, Buffer> buffers;
    unsigned filter = 0;
};

}  // namespace engine
