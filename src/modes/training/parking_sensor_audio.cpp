/*
 * Turns a distance into a held tone or a beep interval and plays either through one source.
 * SetDistance grades the distance and keeps the component enabled only while there is something to
 * sound, and OnFrame does the playing, with the source's loop flag marking that the tone holds it.
 */
#include "modes/training/parking_sensor_audio.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/time.h"
#include "modes/training/rules/parking_sensor_grades.h"

namespace Tarmavion {

using engine::Time;

void ParkingSensorAudio::OnCreate() {
    if (!source) source = Owner().Get<engine::AudioSource>();
    if (!source) return;
    source->spatialBlend = 0.0f;
    source->playOnEnable = false;
}

void ParkingSensorAudio::SetDistance(float metres) {
    continuous = ParkingSensorGrades::Continuous(metres);
    interval = ParkingSensorGrades::BeepInterval(metres);
    SetEnabled(continuous || interval > 0.0f);
}

void ParkingSensorAudio::OnFrame() {
    if (!source) return;
    const bool running = Time::Scale() > 0.0f;
    if (continuous && running) {
        if (!(source->loop && source->IsPlaying()) && tone) {
            source->clip = tone;
            source->loop = true;
            source->Play();
        }
        return;
    }
    StopTone();
    if (running && interval > 0.0f && beep && Time::Now() >= nextBeep) {
        source->PlayOneShot(beep);
        // A change of interval takes effect only after the beep already scheduled, since
        // SetDistance leaves nextBeep alone.
        nextBeep = Time::Now() + interval;
    }
}

void ParkingSensorAudio::OnDisable() {
    if (source) source->Stop();
}

void ParkingSensorAudio::StopTone() {
    if (!source->loop) return;
    source->loop = false;
    source->Stop();
}

}  // namespace Tarmavion
