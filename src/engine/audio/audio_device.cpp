/*
 * Matches a fixed set of OpenAL sources to the list of sounds passed to Play, which has to name
 * every sound still heard on each call. A sound is tied to its voice by id: a known id is
 * reshaped, a new one started, and one no longer listed is silenced, then freed some calls later.
 * Sample data is uploaded once per clip and dropped after the clip dies.
 */
#include "engine/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

namespace engine {
namespace {

/// A voice stopped dead would click, so it is first silent for this long while the mixer ramps it
/// down. The spare voices serve new sounds meanwhile.
constexpr int FadeFrames = 4;
constexpr std::size_t SpareVoices = 16;
/// Leaves room for several loud sounds before the mixer's limiter has to act.
constexpr float Headroom = 0.8f;

/// A second-order low-pass filter's gain at `ratio` times its cut-off; a high-pass filter's at the
/// inverse. OpenAL's filters are shelves at fixed frequencies, and are matched to it there.
float Response(float ratio, float resonance) {
    const float damping = 1.0f / std::max(resonance, 0.1f);
    // At resonance 1, a ratio of 2 gives 1 / hypot(-3, 2) = 0.28. The top is cut at 1 because
    // OpenAL's filter gains go no higher, so a resonant peak is lost.
    return Clamp(1.0f / std::hypot(1.0f - ratio * ratio, ratio * damping), 0.01f, 1.0f);
}

}  // namespace

struct AudioDevice::Context {
    ALCdevice* device = nullptr;
    ALCcontext* handle = nullptr;
    bool loopback = false;

    ~Context() {
        // The context is released before it is destroyed, and the device closes last, since it
        // cannot close while it has a context.
        alcMakeContextCurrent(nullptr);
        if (handle) alcDestroyContext(handle);
        if (device) alcCloseDevice(device);
    }
    void Use() const {
        // OpenAL calls act on the current context, so with several devices each must select its
        // own first.
        if (alcGetCurrentContext() != handle) alcMakeContextCurrent(handle);
    }
};

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioOutput::Kind kind) {
    constexpr ALCint LoopbackFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                         ALC_STEREO_SOFT,
                                         ALC_FORMAT_TYPE_SOFT,
                                         ALC_FLOAT_SOFT,
                                         ALC_FREQUENCY,
                                         AudioOutput::LoopbackRate,
                                         0};
    auto context = std::make_unique<Context>();
    context->loopback = kind == AudioOutput::Kind::Loopback;
    context->device =
        context->loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    // On an early return the Context's destructor closes whatever was opened.
    if (!context->device) return nullptr;
    context->handle =
        alcCreateContext(context->device, context->loopback ? LoopbackFormat : nullptr);
    if (!context->handle) return nullptr;
    return std::make_unique<AudioDevice>(std::move(context));
}

AudioDevice::AudioDevice(std::unique_ptr<Context> opened)
    : context(std::move(opened)), voices(SoundStage::MaxVoices + SpareVoices) {
    context->Use();
    // Gains arrive ready in each HeardSound; a source's position only sets its direction.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, Headroom);
    alGenFilters(1, &filter);
    alFilteri(filter, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
    for (Voice& voice : voices) {
        alGenSources(1, &voice.source);
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
}

AudioDevice::~AudioDevice() {
    context->Use();
    // Sources go first, as a buffer still attached to one cannot be deleted.
    for (const Voice& voice : voices) alDeleteSources(1, &voice.source);
    for (const auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.name);
    alDeleteFilters(1, &filter);
}

void AudioDevice::Play(std::span<const HeardSound> sounds) {
    context->Use();
    // Runs before any start, so that voices given up in this call can be reused.
    FadeOutUnheard(sounds);
    for (const HeardSound& sound : sounds) {
        const auto voice = std::ranges::find(voices, sound.id, &Voice::sound);
        if (voice != voices.end()) {
            Shape(*voice, sound);
        } else {
            Start(sound);
        }
    }
}

int AudioDevice::VoicesInUse() const {
    return std::ranges::count_if(voices, [](const Voice& voice) { return voice.sound != 0; });
}

void AudioDevice::Render(std::span<float> samples) {
    // Counts frames of two samples: a span of 1024 holds 512.
    if (context->loopback)
        alcRenderSamplesSOFT(context->device, samples.data(), samples.size() / 2);
}

void AudioDevice::FadeOutUnheard(std::span<const HeardSound> sounds) {
    for (Voice& voice : voices) {
        if (voice.sound != 0) {
            if (std::ranges::find(sounds, voice.sound, &HeardSound::id) != sounds.end()) continue;
            alSourcef(voice.source, AL_GAIN, 0.0f);
            voice.sound = 0;
            voice.fadeFrames = FadeFrames;
        } else if (voice.clip && --voice.fadeFrames == 0) {
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, 0);
            voice.clip = nullptr;
        }
    }
}

void AudioDevice::Start(const HeardSound& sound) {
    // Free voices rank 0, fading ones 1 to 4 and sounding ones 5, so a fade is cut short only when
    // no voice is free, and a sound only when none is fading either.
    Voice& voice = *std::ranges::min_element(voices, {}, [](const Voice& candidate) {
        return candidate.sound != 0 ? FadeFrames + 1 : candidate.fadeFrames;
    });
    alSourceStop(voice.source);
    // The voice still holds its old clip here, which keeps BufferOf from deleting a buffer that is
    // attached.
    alSourcei(voice.source, AL_BUFFER, BufferOf(sound.clip));
    alSourcef(voice.source, AL_SEC_OFFSET, sound.time);
    voice = {voice.source, sound.id, sound.clip};
    // Set before playing, so the first samples already have the right gain and filter.
    Shape(voice, sound);
    alSourcePlay(voice.source);
}

void AudioDevice::Shape(const Voice& voice, const HeardSound& sound) {
    alSourcef(voice.source, AL_GAIN, sound.gain);
    alSourcef(voice.source, AL_PITCH, sound.pitch);
    alSourcei(voice.source, AL_LOOPING, sound.loop);
    // OpenAL's listener looks along -z.
    alSource3f(voice.source, AL_POSITION, sound.direction.x, sound.direction.y, -sound.direction.z);

    const auto& [low, high] = std::tie(sound.lowPass, sound.highPass);
    // A cut-off of 2500 gives a ratio of 2; the lower bound of 1 avoids dividing by zero.
    alFilterf(filter, AL_BANDPASS_GAINHF,
              low ? Response(5000.0f / std::max(low->cutoff, 1.0f), low->resonance) : 1.0f);
    alFilterf(filter, AL_BANDPASS_GAINLF,
              high ? Response(high->cutoff / 250.0f, high->resonance) : 1.0f);
    // Attaching copies the filter's settings to the source, so one filter serves all voices but
    // must be attached again after each change.
    alSourcei(voice.source, AL_DIRECT_FILTER, low || high ? filter : AL_FILTER_NULL);
}

unsigned AudioDevice::BufferOf(const AudioClipPtr& clip) {
    // Dead entries go before the lookup: the key is a bare address, and a new clip at the same one
    // must not get the old sound.
    std::erase_if(buffers, [](const auto& entry) {
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.name);
        return true;
    });
    const auto [entry, added] = buffers.try_emplace(clip.get(), Buffer{clip});
    if (added) {
        const std::vector<float> samples = clip->Samples();
        alGenBuffers(1, &entry->second.name);
        // OpenAL copies the samples, so the vector may go.
        alBufferData(entry->second.name, AL_FORMAT_MONO_FLOAT32, samples.data(),
                     samples.size() * sizeof(float), clip->SampleRate());
    }
    return entry->second.name;
}

}  // namespace engine
