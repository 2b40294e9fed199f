/*
 * Turns the state of a car, such as its revs, throttle and running engine, into pitch, volume,
 * play and stop calls on audio sources, or into the fields of an engine-sound emitter. The
 * components poll the car once a frame; the turbo also listens for upgrade notices between
 * OnEnable and OnDisable. The turbo and the emitter bridge change a setting of the car when they
 * are created, but only after finding what they need, so a car with an incomplete setup keeps its
 * own.
 */
#include "vehicle_views/sounds/engine_sound_components.h"

#include "engine/audio/sound_stage.h"
#include "engine/core/log.h"
#include "engine/scene/per_run.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "player_data/upgrade_notices.h"
#include "player_data/user_data_service.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/sounds/engine_sound_emitter.h"
#include "vehicle_sim/sounds/turbo_sound_preset.h"

namespace Tarmavion {

using namespace engine;
using namespace QRX::UserData;

namespace {

// At or below the audible volume the turbo stops a source, or does not start it, instead of
// playing it unheard.
constexpr float ThrottleDeadZone = 0.01f, audible = 0.001f;

// The engine's revs as a share of the maximum, 0 to 1. The floor of 1 keeps a maximum of zero from
// dividing by zero.
float Revs(const Traxvel_CarControllerV3& car) {
    return Clamp01(car.engineRPM / std::max(1.0f, car.maxEngineRPM));
}

// A car without upgrade data counts as one without a turbo.
bool HasTurbo(const UserDataVehicleUpgrades* upgrades) {
    return upgrades && upgrades->installed[static_cast<int>(VehicleUpgradePart::Turbo)] > 0;
}

// Leaves a source that already plays alone, so that callers may ask on every frame.
void KeepPlaying(AudioSource& source) {
    if (!source.IsPlaying()) source.Play();
}

}  // namespace

void VehicleIgnitionSoundController::OnStart() {
    FindCar();
    if (startEngineSound) startEngineSound->Stop();
    if (stopEngineSound) stopEngineSound->Stop();
}

void VehicleIgnitionSoundController::OnFrame() {
    if (!EngineSwitched()) return;
    if (engineRunning) {
        if (startEngineSound) KeepPlaying(*startEngineSound);
        if (stopEngineSound) stopEngineSound->Stop();
    } else if (stopEngineSound && !fade.Running()) {
        // A stop sound that is still fading is left to finish and is not started over.
        fade = Run(PlayStop());
    }
}

Routine VehicleIgnitionSoundController::PlayStop() {
    // The routine lives across frames, so it holds its own reference and stays with one source
    // even if the field is changed.
    const Ref<AudioSource> sound = stopEngineSound;
    // The rate is the volume to lose over the whole fade: 0.2 over 2 s is 0.1 per second. A source
    // found at volume 0 would give no rate and an endless loop, hence the other choice.
    const float rate = sound->Volume() > 0.0f ? sound->Volume() : stopEngineVolume;
    sound->SetVolume(stopEngineVolume);
    sound->Play();
    // A duration of zero skips the loop, and with it the division, and the sound stops at once.
    while (fadeDuration > 0.0f && sound->Volume() > 0.0f) {
        sound->SetVolume(sound->Volume() - rate * Time::Delta() / fadeDuration);
        co_await NextFrame();
        // The source may have gone during the wait, so it is tested again before the next use.
        if (!sound) co_return;
    }
    sound->Stop();
    // Undoes the fade, which has left the source at no volume.
    sound->SetVolume(stopEngineVolume);
}

void VehicleTurboSound::OnCreate() {
    if (FindCar() && preset && loopSource && releaseSource) {
        car->useExternalTurboAudio = true;
        return;
    }
    LogWarning("VehicleTurboSound requires a vehicle, turbo preset and two audio sources.");
    SetEnabled(false);
}

void VehicleTurboSound::OnEnable() {
    stage = &PerRun<SoundStage>();
    upgradeNotices = VehicleUpgradeNotices::Applied.Subscribe(
        [this](Traxvel_CarControllerV3& tuned, const UserDataVehicleUpgrades* upgrades) {
            // Notices arrive for other cars too, so only those about this component's own car
            // count.
            if (car == &tuned) SetInstalled(HasTurbo(upgrades));
        });
    // A car with an external controller is not looked up in the stored profiles; its turbo is set
    // by a notice or by a call to SetInstalled.
    if (!car || car->externalController) return;
    const std::string id = UserDataService::ResolveVehicleId(&car->Owner());
    SetInstalled(HasTurbo(&UserDataService::GetOrCreateVehicleProfile(id).tuning.upgrades));
}

void VehicleTurboSound::OnDisable() {
    upgradeNotices.Reset();
    Silence();
}

void VehicleTurboSound::SetInstalled(bool value) {
    installed = value;
    if (!installed) Silence();
}

void VehicleTurboSound::OnFrame() {
    if (!installed || !preset || !loopSource || !releaseSource) return;
    if (!car || !car->engineRunning) return Silence();
    // A whistle that no one can hear is not worked out: a car out of earshot, or no sound at all.
    if (!stage->InEarshot(*loopSource)) {
        // Silences once, on the frame that the car leaves earshot. That also forgets the throttle,
        // so coming back does not set off a blow-off for a lift that happened far away.
        if (std::exchange(heard, false)) Silence();
        return;
    }
    heard = true;

    // A gear change counts as lifting off, so a shift under full throttle also ends in a blow-off.
    // The absolute value lets a negative throttle signal whistle as well.
    const bool onThrottle = !car->changingGear && std::abs(car->throttleSignal) > ThrottleDeadZone;
    if (onThrottle) {
        Whistle();
    } else if (wasOnThrottle) {
        BlowOff();
    }
    wasOnThrottle = onThrottle;
}

void VehicleTurboSound::Whistle() {
    // The revs are kept for BlowOff, which runs on a later frame and picks its clip and volume by
    // the last revs under throttle.
    const float revs = lastThrottleRpm = Revs(*car);
    // The limiter's own loop needs 98.5 percent of the maximum, so 6900 of 7000 rpm is enough.
    // Without such a clip the normal loop goes on.
    const bool onLimiter = revs >= 0.985f && car->useRevLimiter && preset->maxRpmLoopClip;
    releaseSource->Stop();

    AudioSource& loop = *loopSource;
    loop.clip = onLimiter ? preset->maxRpmLoopClip : preset->turboLoopClip;
    // The curve is free to give any number, so the pitch is held to 0.1..3.
    loop.pitch = Clamp(preset->chargerPitchCurve.Evaluate(revs), 0.1f, 3.0f);
    loop.SetVolume(Clamp01(preset->loopVolume * preset->chargerVolumeCurve.Evaluate(revs) *
                           preset->masterVolume * std::abs(car->throttleSignal)));
    loop.Volume() > audible&& loop.clip ? KeepPlaying(loop) : loop.Stop();
}

void VehicleTurboSound::BlowOff() {
    loopSource->Stop();
    const float volume =
        Clamp01(preset->oneShotVolumeCurve.Evaluate(lastThrottleRpm) * preset->masterVolume);
    const std::vector<AudioClipPtr>& clips = lastThrottleRpm > preset->longShotThreshold
                                                 ? preset->longShotClips
                                                 : preset->shortShotClips;
    // The loop has already been stopped above, so leaving here means silence and not a whistle
    // that hangs on.
    if (volume <= audible || clips.empty()) return;
    releaseSource->SetVolume(volume);
    releaseSource->clip = Rng().Pick(clips);
    releaseSource->Play();
}

void VehicleTurboSound::Silence() {
    if (loopSource) loopSource->Stop();
    if (releaseSource) releaseSource->Stop();
    // Without this, the next frame that runs off throttle would play a blow-off for a whistle that
    // was already cut.
    wasOnThrottle = false;
}

// Stopping before playing makes the whine start afresh for the new car.
void SuperchargerSound::SwitchCar(Traxvel_CarControllerV3* newCarController) {
    car = newCarController;
    if (!superchargerAudio) return;
    if (superchargerAudio->IsPlaying()) superchargerAudio->Stop();
    superchargerAudio->Play();
}

void SuperchargerSound::OnStart() {
    FindCar();
    if (!superchargerAudio) superchargerAudio = Owner().Get<AudioSource>();
    if (!superchargerAudio) return;
    superchargerAudio->loop = true;
    superchargerAudio->playOnEnable = false;
    superchargerAudio->Play();
}

void SuperchargerSound::OnFrame() {
    if (!car || !superchargerAudio) return;
    AudioSource& whine = *superchargerAudio;
    if (!car->Owner().ActiveInHierarchy()) return whine.Stop();
    if (car->throttleSignal > 0.0f && car->engineRunning) {
        KeepPlaying(whine);
        whine.pitch = Lerp(minPitch, maxPitch, Revs(*car));
        // Pitch and volume follow the same share of revs: with the default limits, half revs give
        // a pitch of 1.9 and a volume of 0.7.
        whine.SetVolume(Lerp(minVolume, maxVolume, Revs(*car)));
    } else {
        // Only the volume falls here, by a share of what is left. The source plays on, and the
        // next throttle sets its volume again at once.
        whine.SetVolume(Lerp(whine.Volume(), 0.0f, Time::Delta() * fadeSpeed));
    }
}

namespace Audio {

void VehicleEngineSoundBridge::ChangeEmitter() {
    useInteriorEmitter = !useInteriorEmitter;
    ChooseEmitter();
}

void VehicleEngineSoundBridge::OnCreate() {
    // Inactive objects are included because ChooseEmitter switches off the emitters that are not
    // in use.
    const auto found = Owner().GetAllInChildren<EngineSoundEmitter>(Inactive::Include);
    emitters.assign(found.begin(), found.end());
    if (!FindCar() || emitters.empty()) {
        LogWarning(
            "VehicleEngineSoundBridge requires a vehicle and at least one engine-sound emitter.");
        return SetEnabled(false);
    }
    car->txAudioType = CarAudio::AudioType::Off;
    ChooseEmitter();
}

EngineSoundEmitter* VehicleEngineSoundBridge::ChooseEmitter() {
    if (emitters.empty()) return nullptr;
    // A car with a single emitter uses it for both views.
    const int index = useInteriorEmitter && emitters.size() > 1 ? 1 : 0;
    // The starting value of -1 differs from both indices, so the first call sets the active states
    // of all the emitters. Later calls do so only on a change, which makes them cheap enough for
    // each frame.
    if (std::exchange(activeEmitterIndex, index) != index) {
        for (int i = 0; i < std::ssize(emitters); ++i) {
            if (emitters[i]) emitters[i]->Owner().SetActive(i == index);
        }
    }
    return emitters[index].Get();
}

void VehicleEngineSoundBridge::OnFrame() {
    // Choosing again on each frame lets a direct write to useInteriorEmitter take effect without
    // ChangeEmitter.
    EngineSoundEmitter* emitter = ChooseEmitter();
    if (!car || !emitter || !emitter->Enabled()) return;
    const bool backward = car->direction == -1;
    // Driving backward, a throttle of -0.5 counts as a pedal of 0.5; in any other direction a
    // negative throttle is no gas at all.
    const float pedal = backward ? std::abs(car->throttleSignal) : car->throttleSignal;

    // Tuning moves these two limits.
    emitter->maxRpm = car->maxEngineRPM;
    emitter->maxSpeed = car->maxspeed;
    // A stopped engine is reported as 0 rpm, whatever the car still holds.
    emitter->rpm = car->engineRunning ? car->engineRPM : 0.0f;
    emitter->speed = car->speed;
    emitter->reversing = backward && emitter->reverseGearSound;
    emitter->shifting = car->changingGear;
    emitter->gasPedalPressed = !car->changingGear && pedal >= ThrottleDeadZone;
}

}  // namespace Audio

}  // namespace Tarmavion
