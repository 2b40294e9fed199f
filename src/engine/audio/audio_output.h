#pragma once

#include <memory>
#include <vector>

#include "engine/core/signal.h"

namespace engine {

class AudioDevice;

/// Makes the running World's sounds audible. Without one they play all the same, unheard.
class AudioOutput {
public:
    enum class Kind {
        Speakers,  ///< the system's sound device; silent when there is none
        Loopback,  ///< mixes only when `Listen` asks
    };
    static constexpr int LoopbackRate = 44100;  ///< samples a second

    struct Recording {
        std::vector<float> left, right;
    };

    explicit AudioOutput(Kind kind = Kind::Speakers);
    ~AudioOutput();

    bool HasDevice() const { return device != nullptr; }
    /// How many sounds have a real voice.
    int VoicesInUse() const;
    /// The next stretch of a loopback's mix.
    Recording Listen(float seconds);

private:
    std::unique_ptr<AudioDevice> device;
    Subscription mixing;
};

}  // namespace engine
