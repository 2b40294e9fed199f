#pragma once

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "support/world_test.h"

namespace support {

/// A second of a pure tone at half of full scale.
inline engine::AudioClipPtr Tone(float hertz) {
    std::vector<float> samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(2.0 * std::numbers::pi * hertz * i / 44100.0);
    }
    return engine::AudioClip::FromSamples("Tone", 44100, std::move(samples));
}

/// The root mean square of the samples.
inline float Level(const std::vector<float>& samples) {
    float sum = 0.0f;
    for (const float sample : samples) sum += sample * sample;
    return std::sqrt(sum / samples.size());
}

/// The frequency of a recording of the loopback device, by counting its rising zero crossings.
inline float Hertz(const std::vector<float>& samples) {
    int rises = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] >= 0;
    return static_cast<float>(rises) * engine::AudioOutput::LoopbackRate / samples.size();
}

/// An empty World in which sources play, heard by nobody.
class SoundTest : public WorldTest {
protected:
    engine::AudioSource& Playing(engine::AudioClipPtr clip,
                                 std::optional<engine::Vec3> place = {}) {
        engine::AudioSource& source = engine::Object::Create("Source").Add<engine::AudioSource>();
        source.Owner().SetPosition(place.value_or(engine::Vec3()));
        source.spatialBlend = place ? 1.0f : 0.0f;
        source.clip = std::move(clip);
        source.loop = true;
        source.Play();
        return source;
    }
};

/// An empty World with a listener at the origin, mixed into the loopback device for recording.
class HearingTest : public SoundTest {
protected:
    void SetUp() override { ASSERT_TRUE(output.HasDevice()); }

    /// Lets the last change settle, then records.
    engine::AudioOutput::Recording Hear(int frames = 30,
                                        const std::function<void()>& eachFrame = {}) {
        engine::AudioOutput::Recording all;
        for (int frame = -10; frame < frames; ++frame) {
            if (eachFrame) eachFrame();
            Frames();
            const engine::AudioOutput::Recording part = output.Listen(frameSeconds);
            if (frame < 0) continue;
            all.left.insert(all.left.end(), part.left.begin(), part.left.end());
            all.right.insert(all.right.end(), part.right.begin(), part.right.end());
        }
        return all;
    }

    engine::AudioOutput output{engine::AudioOutput::Kind::Loopback};
    engine::Object& ears = engine::Object::Create("Ears").Add<engine::AudioListener>().Owner();
};

}  // namespace support
