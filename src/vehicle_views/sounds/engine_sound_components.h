#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/signal.h"
#include "vehicle_views/car_component.h"

namespace engine {
class SoundStage;
}

namespace Tarmavion {

class EngineSoundEmitter;
struct TurboSoundPreset;

/// Sounds the engine catching, and running down.
class VehicleIgnitionSoundController final : public CarComponent {
public:
    engine::Ref<engine::AudioSource> startEngineSound, stopEngineSound;
    float fadeDuration = 2.0f;  ///< seconds
    float stopEngineVolume = 0.2f;

private:
    void OnStart() override;
    void OnFrame() override;

    engine::Routine PlayStop();

    engine::RoutineHandle fade;
};

/// The whistle and blow-off of the turbo upgrade; silent until that is installed.
class VehicleTurboSound final : public CarComponent {
public:
    std::shared_ptr<const TurboSoundPreset> preset;
    engine::Ref<engine::AudioSource> loopSource, releaseSource;

    bool Installed() const { return installed; }
    void SetInstalled(bool value);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void Whistle();
    void BlowOff();
    void Silence();

    bool installed = false;
    bool wasOnThrottle = false;
    bool heard = false;                         ///< in earshot the frame before
    float lastThrottleRpm = 0.0f;               ///< of the maximum
    const engine::SoundStage* stage = nullptr;  ///< the run's, found once
    engine::Subscription upgradeNotices;
};

/// A whine that rises with the engine under throttle, and dies away without.
class SuperchargerSound final : public CarComponent {
public:
    engine::Ref<engine::AudioSource> superchargerAudio;  ///< its object's own when unset
    float minPitch = 0.8f, maxPitch = 3.0f;
    float minVolume = 0.2f, maxVolume = 1.2f;
    float fadeSpeed = 4.0f;  ///< per second

    void SwitchCar(Traxvel_CarControllerV3* newCarController);

private:
    void OnStart() override;
    void OnFrame() override;
};

namespace Audio {

/// Hands the car's engine sound to the emitters below it: the first outside, the second inside.
class VehicleEngineSoundBridge final : public CarComponent {
public:
    bool useInteriorEmitter = false;

    void ChangeEmitter();

private:
    static constexpr int UninitializedEmitter = -1;

    void OnCreate() override;
    void OnFrame() override;

    EngineSoundEmitter* ChooseEmitter();

    std::vector<engine::Ref<EngineSoundEmitter>> emitters;
    int activeEmitterIndex = UninitializedEmitter;
};

}  // namespace Audio

}  // namespace Tarmavion
