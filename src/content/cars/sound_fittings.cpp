/*
 * Fits a finished car with engine emitters for outside and inside, and with sources for stopping
 * the engine, the turbo and, where there is one, the supercharger. Which engine emitter is wanted
 * follows from an object of the hood camera: while that is active, the bridge is told to use the
 * interior one. The car needs its controller and its hood camera before FitSounds is called.
 */
#include "content/cars/cockpit_fittings.h"
#include "procedural/sounds/sounds.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_sim/sounds/engine_sound_emitter.h"
#include "vehicle_views/cameras/car_cameras.h"
#include "vehicle_views/sounds/engine_sound_components.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// Has the engine heard from inside for as long as its object is active.
class CabinAcoustics final : public Component {
public:
    // Filled in just after the component is added; a call that comes sooner finds it empty and
    // does nothing.
    Ref<Audio::VehicleEngineSoundBridge> bridge;

private:
    void OnEnable() override { HearFromInside(true); }
    void OnDisable() override { HearFromInside(false); }

    void HearFromInside(bool inside) const {
        if (bridge) bridge->useInteriorEmitter = inside;
    }
};

// The source sits on the car's own object at the motor's position and stays silent until something
// plays it. A null clip is allowed here, as the turbo's two sources show.
AudioSource& AddSource(const CarModel& model, const char* name, AudioClipPtr clip, float volume,
                       bool loop) {
    return Traxvel_Core::NewAudioSource(model.car->Owner(),
                                        {.name = name,
                                         .clip = std::move(clip),
                                         .mixer = Traxvel_Settings::Instance().audioMixer,
                                         .position = model.car->motorSoundPosition,
                                         .minDistance = 5.0f,
                                         .maxDistance = 30.0f,
                                         .volume = volume,
                                         .loop = loop,
                                         .playNow = false});
}

void FitEmitters(const CarModel& model) {
    using enum EngineSoundEmitter::Perspective;
    Object& root = model.car->Owner();
    Object& sound = root.AddChild("Engine Sound", model.car->motorSoundPosition);
    // Both emitters are built now, but only the exterior one starts on an active object, so the
    // engine is not heard from both at once.
    for (const auto perspective : {Exterior, Interior}) {
        Object& place = sound.AddChild(perspective == Exterior ? "Exterior" : "Interior");
        place.SetActive(perspective == Exterior);
        auto& emitter = place.Add<EngineSoundEmitter>();
        emitter.volume = perspective == Exterior ? 0.8f : 0.55f;
        emitter.Build(EngineSounds(model.voice).emitter, Traxvel_Settings::Instance().audioMixer,
                      perspective);
    }
    // Said here too, since the controller wakes first and would make sources for its own layers.
    model.car->txAudioType = CarAudio::AudioType::Off;
    auto& bridge = sound.Add<Audio::VehicleEngineSoundBridge>();
    // The camera is looked up among the car's children, so it has to be fitted already.
    root.GetInChildren<Traxvel_HoodCamera>()->shownFromHere->Add<CabinAcoustics>().bridge = bridge;
}

}  // namespace

void FitSounds(const CarModel& model) {
    Object& root = model.car->Owner();
    FitEmitters(model);

    // The controller sounds the start itself, from the first turn of the starter.
    auto& ignition = root.Add<VehicleIgnitionSoundController>();
    ignition.stopEngineVolume = 0.7f;
    // Takes its volume from the controller's field, so that the two figures cannot drift apart.
    ignition.stopEngineSound = AddSource(model, "Engine Stop", EngineSounds(model.voice).stop,
                                         ignition.stopEngineVolume, false);

    auto& turbo = root.Add<VehicleTurboSound>();
    turbo.preset = TurboPreset();
    turbo.loopSource = AddSource(model, "Turbo Whistle", nullptr, 0.0f, true);
    turbo.releaseSource = AddSource(model, "Turbo Blow-Off", nullptr, 0.0f, false);
    // Leaves the turbo to the component above, or it would be sounded by the controller as well.
    model.car->useExternalTurboAudio = true;

    // Whatever every car needs belongs above this line.
    if (!model.supercharged) return;
    auto& charger = root.Add<SuperchargerSound>();
    // Starts at volume 0; the range it works in is set on the component below.
    charger.superchargerAudio = AddSource(model, "Supercharger", Sounds::Supercharger(), 0, true);
    charger.maxPitch = 2.2f;
    charger.minVolume = 0.03f;
    charger.maxVolume = 0.16f;
}

}  // namespace Tarmavion::Content
