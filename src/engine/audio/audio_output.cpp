/*
 * Passes the sounds that the stage raises on to a device, and reads mixed samples back from it.
 * Without a device every call still works, giving no voices or silence.
 */
#include "engine/audio/audio_output.h"

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/scene/per_run.h"

namespace engine {

AudioOutput::AudioOutput(Kind kind) : device(AudioDevice::Open(kind)) {
    if (!device) {
        LogInfo("There is no sound device; running silent.");
        return;
    }
    // The callback uses the device, which is declared before the subscription and so outlives it.
    mixing = PerRun<SoundStage>().heard.Subscribe(
        [this](std::span<const HeardSound> sounds) { device->Play(sounds); });
}

AudioOutput::~AudioOutput() = default;

int AudioOutput::VoicesInUse() const {
    return device ? device->VoicesInUse() : 0;
}

AudioOutput::Recording AudioOutput::Listen(float seconds) {
    // Left and right alternate: half a second is 22050 pairs, or 44100 floats.
    std::vector<float> mix(2 * std::max(RoundToInt(seconds * LoopbackRate), 0));
    if (device) device->Render(mix);

    Recording recording;
    for (std::size_t i = 0; i < mix.size(); i += 2) {
        recording.left.push_back(mix[i]);
        recording.right.push_back(mix[i + 1]);
    }
    return recording;
}

}  // namespace engine
