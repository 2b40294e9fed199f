/*
 * Plays a target's impact sounds through a small ring of voices made as child objects. Initialize
 * must run before Play, which does nothing without a first voice. Each hit picks a clip, takes the
 * next voice in turn and sets its pitch and volume from the target and the speed loss.
 */
#include "modes/crush/crush_impact_audio.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "modes/crush/crush_target.h"
#include "modes/crush/rules/crush_feedback.h"

using namespace engine;

namespace Tarmavion {

void CrushImpactAudio::Initialize(AudioMixerGroupPtr mixer, float maximumVolume) {
    volume = maximumVolume;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        // Voices that exist are kept, so a repeated call changes the volume but not their mixer.
        if (voices[i]) continue;
        Object& child = Owner().AddChild("Crush Impact Voice " + std::to_string(i + 1));
        AudioSource& voice = child.Add<AudioSource>();
        voice.playOnEnable = false;
        voice.loop = false;
        voice.spatialBlend = 0.0f;
        voice.dopplerLevel = 0.0f;
        voice.priority = 80;
        voice.output = mixer;
        voices[i] = voice;
    }
}

void CrushImpactAudio::Play(const CrushTarget* target, float speedLoss) {
    if (!target || target->impactSounds.empty() || !voices[0]) return;
    const auto& clips = target->impactSounds;
    const int count = static_cast<int>(clips.size());
    // Stays -1 when the last clip played is not among this target's sounds, as after hitting
    // another kind of target.
    int last = -1;
    for (int i = 0; i < count; ++i) {
        if (clips[i] == lastClip) last = i;
    }
    const int pick = CrushFeedback::PickClip(random.Int(0, count), count, last);

    AudioSource* voice = voices[nextVoice].Get();
    // The turn advances before the check, so a lost voice costs one sound and does not block later
    // ones.
    nextVoice = (nextVoice + 1) % static_cast<int>(voices.size());
    if (!voice) return;
    lastClip = clips[pick];
    voice->clip = lastClip;
    voice->pitch = target->ImpactPitch() * random.Range(0.94f, 1.06f);
    voice->SetVolume(CrushFeedback::ImpactVolume(speedLoss, volume));
    voice->Play();
}

void CrushImpactAudio::SetPaused(bool paused) {
    for (const Ref<AudioSource>& voice : voices) {
        if (!voice) continue;
        paused ? voice->Pause() : voice->Resume();
    }
}

void CrushImpactAudio::Stop() {
    for (const Ref<AudioSource>& voice : voices) {
        if (voice) voice->Stop();
    }
}

}  // namespace Tarmavion
