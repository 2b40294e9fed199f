/*
 * Creates the car's sound sources and drives their volume and pitch from its engine, speed and
 * brakes. BuildAudios makes the lasting sources and must run before Audio and
 * ProcessReversingSound, which use some of them without a null check. The nitrous, turbo and
 * blow-off sources are made on demand by the Ensure methods, which do nothing for a source that
 * exists. Engine layers that the audio type leaves out stay null, and Mix and SilenceEngineSounds
 * skip them. Starting, shifting and crashing each get a short-lived source of their own.
 */
#include "vehicle_sim/car/car_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_sim/wheel/wheel.h"

using namespace engine;

namespace Tarmavion {
namespace {

/// The distances within which a sound is at its loudest and beyond which it fades no further.
struct Reach {
    float nearest, farthest;
};

VehicleSound Sound(std::string name, AudioClipPtr clip, Vec3 position, Reach reach, float volume) {
    return {.name = std::move(name),
            .clip = std::move(clip),
            .mixer = Traxvel_Settings::Instance().audioMixer,
            .position = position,
            .minDistance = reach.nearest,
            .maxDistance = reach.farthest,
            .volume = volume};
}

/// A loop that plays from the start, silent until it is turned up.
AudioSource& Loop(Object& car, std::string name, AudioClipPtr clip, Vec3 position, Reach reach) {
    VehicleSound sound = Sound(std::move(name), std::move(clip), position, reach, 0.0f);
    sound.loop = true;
    return Traxvel_Core::NewAudioSource(car, sound);
}

// The source waits for an explicit Play, unlike a Loop, which runs silently from the start.
AudioSource& Standby(Object& car, VehicleSound sound, bool loop) {
    sound.loop = loop;
    sound.playNow = false;
    return Traxvel_Core::NewAudioSource(car, sound);
}

// Each event makes a new source, so a second crash does not cut off the first; the flag has the
// source removed once it has played.
AudioSource& OneShot(Object& car, VehicleSound sound) {
    sound.destroyAfterFinished = true;
    return Traxvel_Core::NewAudioSource(car, sound);
}

// Also restarts a source that SilenceEngineSounds has stopped, so the engine is heard again
// without rebuilding anything.
void Mix(const Ref<AudioSource>& source, float volume, float pitch) {
    if (!source) return;
    source->SetVolume(volume);
    source->pitch = pitch;
    if (!source->IsPlaying()) source->Play();
}

}  // namespace

void Traxvel_CarControllerV3::BuildAudios() {
    const Traxvel_Settings& settings = Traxvel_Settings::Instance();
    Object& car = Owner();
    BuildEngineAudios();
    engineClipIdleQ =
        Loop(car, "Engine Sound Idle AudioSource", motorClipIdle, motorSoundPosition, {5, 25});
    reversingClipQ = Standby(
        car,
        Sound("Reverse Sound AudioSource", settings.reversingClip, gearClipPosition, {10, 50}, 0),
        true);
    windClipQ = Loop(car, "Wind Sound AudioSource", settings.windSample, windClipPosition, {1, 10});
    brakeClipQ = Loop(car, "Brake Sound AudioSource", settings.stopClip, {}, {1, 10});
    // A part fitted later gets its sources from NOS or ProcessTurboSound, which call the same
    // Ensure methods.
    if (txUseNOS) EnsureNitrousAudio();
    if (txUseTurbo && !useExternalTurboAudio) EnsureTurboAudio();
}

// The early returns decide how many layers exist: OneSource gets the high pair, TwoSource the high
// and low pairs, and the remaining type all three. Each pair has one source for an open throttle
// and one for a closed throttle.
void Traxvel_CarControllerV3::BuildEngineAudios() {
    const auto on = [this](const char* name, const AudioClipPtr& clip, float farthest) {
        return &Loop(Owner(), name, clip, motorSoundPosition, {5, farthest});
    };
    const auto off = [&](const char* name, const AudioClipPtr& clip, const AudioSource& loaded) {
        // With automatic off sounds, the closed-throttle layer plays the loaded clip again and the
        // low-pass filter muffles it. The loaded source must therefore be built first; its range
        // is copied in either case.
        AudioSource* source =
            on(name, autoCreateMotorOffSounds ? loaded.clip : clip, loaded.maxDistance);
        if (autoCreateMotorOffSounds) ProcessNewLowPassFilter(source, 3000.0f);
        return source;
    };

    if (txAudioType == AudioType::Off) return;
    engineClipHighQ = on("Engine Sound High AudioSource", motorClipHigh, 50);
    engineClipHighOffQ =
        off("Engine Sound High Off AudioSource", motorClipHighOff, *engineClipHighQ);
    if (txAudioType == AudioType::OneSource) return;
    engineClipLowQ = on("Engine Sound Low AudioSource", motorClipLow, 25);
    engineClipLowOffQ = off("Engine Sound Low Off AudioSource", motorClipLowOff, *engineClipLowQ);
    if (txAudioType == AudioType::TwoSource) return;
    engineClipMedQ = on("Engine Sound Medium AudioSource", motorClipMed, 50);
    engineClipMedOffQ =
        off("Engine Sound Medium Off AudioSource", motorClipMedOff, *engineClipMedQ);
}

void Traxvel_CarControllerV3::EnsureNitrousAudio() {
    // This stands before the early return because the end of a nitrous burst plays the blow-off
    // through blowClip, which must exist by then.
    EnsureBlowOffAudio();
    if (NOSClipQ) return;
    const AudioClipPtr& clip = Traxvel_Settings::Instance().NOSSample;
    NOSClipQ = Standby(
        Owner(), Sound("NOS Sound AudioSource", clip, exhaustClipPosition, {5, 10}, 0.5f), true);
}

void Traxvel_CarControllerV3::EnsureTurboAudio() {
    EnsureBlowOffAudio();
    if (turboClipQ) return;
    turboClipQ = Loop(Owner(), "Turbo Sound AudioSource", Traxvel_Settings::Instance().turboSample,
                      turboClipPosition, {0.1f, 0.5f});
    ProcessNewHighPassFilter(turboClipQ.Get(), 10000.0f, 10.0f);
}

void Traxvel_CarControllerV3::EnsureBlowOffAudio() {
    if (blowClip) return;
    // It has no clip yet; PlayBlowOff picks one for each playing. Nitrous and turbo share this
    // source.
    blowClip =
        Standby(Owner(), Sound("NOS Blow", nullptr, exhaustClipPosition, {1, 10}, 0.5f), false);
}

void Traxvel_CarControllerV3::Audio() {
    ProcessEngineSounds();
    // Nothing else tends these loops once their part is taken off the car.
    if (NOSClipQ && !txUseNOS) NOSClipQ->Stop();
    if (turboClipQ && (!txUseTurbo || useExternalTurboAudio)) turboClipQ->SetVolume(0.0f);

    const Traxvel_Settings& settings = Traxvel_Settings::Instance();
    windClipQ->SetVolume(settings.maxWindClipVolume * Clamp01(speed / 300.0f));
    windClipQ->pitch = Rng().Range(0.9f, 1.0f);

    const WheelCollider& left = FrontLeftTyreCollider->WheelCollider();
    const WheelCollider& right = FrontRightTyreCollider->WheelCollider();
    // Full pressure is both front brakes at brakeTorque. With brakeTorque at 2000 and 1500 on each
    // wheel, pressure is 3000 / 4000 = 0.75; at 25 rpm the squeal is half of that, 0.375.
    const float pressure =
        InverseLerp(0.0f, 2.0f * brakeTorque, left.brakeTorque + right.brakeTorque);
    // Tying the squeal to wheel speed silences the brakes of a standing car or a locked wheel.
    const float squeal = direction == 1 ? pressure * Clamp01(left.Rpm() / 50.0f) : 0.0f;
    brakeClipQ->SetVolume(settings.maxStopSoundVolume * squeal);
}

void Traxvel_CarControllerV3::ProcessEngineSounds() {
    if (txAudioType == AudioType::Off) return SilenceEngineSounds();

    const float revs = Clamp01(engineRPM / maxEngineRPM);
    const bool lowerHalf = revs < 0.5f;
    // The weights crossfade the layers by revs, and layer() clamps them to 0..1. At a quarter of
    // maximum revs, low is 0.5, medium 0.25 and high -0.5, so silent. At three quarters they are
    // about 0.44, 0.63 and 0.5.
    const float low = lowerHalf ? 2.0f * revs : 1.0f - 0.75f * revs;
    const float medium = lowerHalf ? 3.0f * revs - 0.5f : 1.0f - 0.5f * revs;
    // A single source has no other layer to blend with, so it keeps full weight at all revs.
    const float high = txAudioType == AudioType::OneSource ? 1.0f : 2.0f * revs - 1.0f;

    const float pitch = engineRunning ? Lerp(minMotorSoundPitch, maxMotorSoundPitch, revs) : 0.0f;
    const float load = Clamp01(throttleSignal);
    // Throttle divides each layer between its two sources: at 0.7 the loaded one gets 70% of the
    // volume and the off one 30%.
    const auto layer = [&](const Ref<AudioSource>& on, const Ref<AudioSource>& off, float weight) {
        const float volume = maxMotorSoundVolume * Clamp01(weight);
        Mix(on, volume * load, pitch);
        Mix(off, volume * (1.0f - load), pitch);
    };
    layer(engineClipHighQ, engineClipHighOffQ, high);
    layer(engineClipMedQ, engineClipMedOffQ, medium);
    layer(engineClipLowQ, engineClipLowOffQ, low);
    // Idle fades as the revs climb and is silent at maximum, where the other layers carry the
    // sound.
    Mix(engineClipIdleQ, engineRunning ? idleMotorSoundVolume * (1.0f - revs) : 0.0f, pitch);
}

void Traxvel_CarControllerV3::SilenceEngineSounds() {
    for (const Ref<AudioSource>& source :
         {engineClipHighQ, engineClipMedQ, engineClipLowQ, engineClipHighOffQ, engineClipMedOffQ,
          engineClipLowOffQ, engineClipIdleQ}) {
        if (!source) continue;
        source->SetVolume(0.0f);
        source->pitch = 1.0f;
        source->Stop();
    }
}

void Traxvel_CarControllerV3::ProcessReversingSound() {
    if (direction == -1 && AutomaticGear) {
        // Volume and pitch rise together: with a first entry of maxSpeed 40, a speed of 10 gives
        // 0.25 for both. The gear table must not be empty here, since front() needs an element.
        const float whine = InverseLerp(0.0f, gears.front().maxSpeed, speed);
        Mix(reversingClipQ, whine, whine);
    } else if (reversingClipQ->IsPlaying()) {
        reversingClipQ->Stop();
        reversingClipQ->SetVolume(0.0f);
        reversingClipQ->pitch = 0.0f;
    }
}

void Traxvel_CarControllerV3::ProcessTurboSound() {
    // Both sources must exist before the lines below use them; this call makes the blow-off source
    // as well.
    EnsureTurboAudio();
    AudioSource& spool = *turboClipQ;
    const float pressure = txTurboBoost / MaxTurboBoost;

    // The spool's volume lags the pressure, so it stands above it only while the pressure falls.
    if (txTurboBoost >= 25.0f && pressure < spool.Volume() && !blowClip->IsPlaying()) PlayBlowOff();

    const float ease = Time::Step() * 5.0f;
    spool.SetVolume(Lerp(spool.Volume(), pressure, ease));
    // The clamp lifts the old pitch to at least 2 before easing, so it stays near that value: with
    // a 0.02 s step and no pressure it settles at 1.8.
    spool.pitch = Lerp(Clamp(spool.pitch, 2.0f, 3.0f), pressure * 2.0f, ease);
}

// Needs blowClip, which both EnsureNitrousAudio and EnsureTurboAudio create. Without samples it
// stays silent.
void Traxvel_CarControllerV3::PlayBlowOff() {
    const std::vector<AudioClipPtr>& samples = Traxvel_Settings::Instance().blowoutSample;
    if (samples.empty()) return;
    blowClip->clip = Rng().Pick(samples);
    blowClip->Play();
}

void Traxvel_CarControllerV3::PlayEngineStart() {
    engineStartClipQ = OneShot(Owner(), Sound("Engine Start AudioSource", motorStartClip,
                                              motorSoundPosition, {1, 10}, 1.0f));
}

void Traxvel_CarControllerV3::PlayGearShift() {
    const Traxvel_Settings& settings = Traxvel_Settings::Instance();
    if (settings.gearShiftingSamples.empty()) return;
    gearShiftingClip = OneShot(
        Owner(), Sound("Gear Shifting AudioSource", Rng().Pick(settings.gearShiftingSamples),
                       gearClipPosition, {1, 5}, settings.maxGearShiftingClipVolume));
}

void Traxvel_CarControllerV3::PlayCrash(float impulse) {
    const Traxvel_Settings& settings = Traxvel_Settings::Instance();
    if (settings.crashSamples.empty()) return;
    // Loudness grows in proportion to the impulse: 5000 gives half of maxCrashClipVolume and 10000
    // gives all of it.
    crashClip =
        OneShot(Owner(), Sound("Crash Sound AudioSource", Rng().Pick(settings.crashSamples), {},
                               {5, 20}, settings.maxCrashClipVolume * impulse / 10000.0f));
}

}  // namespace Tarmavion
