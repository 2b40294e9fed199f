/*
 * Equips a vehicle with sounds, wheel colliders and the handling of the selected preset.
 * BuildWheelColliders squares the car to the world's axes, has BuildWheel place and configure a
 * collider for each tyre model with a radius from MeasureRadius, then hands the wheels to the car
 * by their position in the list. The audio functions and SetBehavior stand apart from that build
 * and can be called without it.
 */
#include "vehicle_sim/core/core.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/bounds.h"
#include "vehicle_sim/core/initial_settings.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_sim/wheel/wheel.h"

using namespace engine;

namespace Tarmavion {
namespace {

/// Half the height of the model's longest part, which is its tyre. The car must stand unrotated.
float MeasureRadius(const Object& model, const Object& car) {
    // Parts are compared by their extent along z, so a bracket shorter than the tyre does not
    // decide the size. Dividing by the car's scale undoes what the wheel inherits as its
    // descendant: a half-height of 0.45 on a car scaled by 1.5 gives a radius of 0.3.
    Vec3 extents;
    for (const Renderer* renderer : model.GetAllInChildren<Renderer>()) {
        const Vec3 own = renderer->WorldBounds().extents;
        if (&renderer->Owner() != &car && own.z > extents.z) extents = own;
    }
    return extents.y / car.LocalScale().y;
}

Traxvel_WheelCollider& BuildWheel(const Object& model, Object& holder, const Object& car) {
    // A model's pivot may lie off its middle, so the wheel goes to the centre of what is drawn,
    // converted to the holder's space.
    const Vec3 center = holder.InverseTransformPoint(Traxvel_GetBounds::FetchBoundsCenter(model));
    Object& wheel = holder.AddChild(model.Name(), center);

    const Traxvel_InitialSettings& initial = Traxvel_InitialSettings::Instance();
    WheelCollider& collider = wheel.Add<WheelCollider>();
    collider.radius = MeasureRadius(model, car);
    collider.mass = 40.0f;
    collider.dampingRate = 1.0f;
    collider.suspensionSpring = {initial.suspensionSpring, initial.suspensionDamping, 0.5f};
    collider.suspensionDistance = initial.suspensionDistance;
    collider.forceAppPointDistance = initial.forceAppPoint;
    collider.forwardFriction = initial.Forward(initial.forwardStiffness);
    collider.sidewaysFriction = initial.Sideways(initial.sidewaysStiffness);
    return wheel.Add<Traxvel_WheelCollider>();
}

}  // namespace

AudioSource& Traxvel_Core::NewAudioSource(Object& owner, const VehicleSound& sound) {
    constexpr const char* holderName = "All Audio Sources";
    Object* holder = owner.Find(holderName);
    if (!holder) holder = &owner.AddChild(holderName);

    Object& object = holder->AddChild(sound.name, sound.position);
    // The delay counts from creation, not from the first playback, and is zero without a clip.
    if (sound.destroyAfterFinished) object.DestroyAfter(sound.clip ? sound.clip->Length() : 0.0f);
    return object.AddWith<AudioSource>([&](AudioSource& source) {
        source.clip = sound.clip;
        source.output = sound.mixer;
        source.minDistance = sound.minDistance;
        source.maxDistance = sound.maxDistance;
        source.SetVolume(sound.volume);
        source.loop = sound.loop;
        source.playOnEnable = sound.playNow;
        source.dopplerLevel = 0.5f;
        // One distance other than zero is enough for a positioned sound: 0 and 50 give a blend of
        // 1.
        source.spatialBlend = sound.minDistance == 0.0f && sound.maxDistance == 0.0f ? 0.0f : 1.0f;
    });
}

void Traxvel_Core::ProcessNewHighPassFilter(AudioSource* source, float hertz, float resonance) {
    if (source) source->highPass = AudioFilter{hertz, resonance};
}

void Traxvel_Core::ProcessNewLowPassFilter(AudioSource* source, float hertz) {
    if (source) source->lowPass = AudioFilter{hertz};
}

void Traxvel_Core::SetBehavior(Traxvel_CarControllerV3& car) {
    const HandlingPreset* preset = Traxvel_Settings::Instance().selectedBehaviorType();
    if (!preset) return;
    preset->ApplyTo(car);
    car.counterSteerSignal = 0.0f;
    // Damping is set on the body, which ApplyTo does not touch.
    car.Rigid().SetAngularDamping(preset->angularResist);
}

void Traxvel_Core::BuildWheelColliders(Traxvel_CarControllerV3& car) {
    std::vector<Ref<Object>> models{car.FrontLeftTyreTransform, car.FrontRightTyreTransform,
                                    car.RearLeftTyreTransform, car.RearRightTyreTransform};
    const std::vector<Ref<Object>>& extras = car.ExtraRearWheelsTransform;
    // An empty first slot means no extra wheels at all, while an empty later slot reaches the
    // check below and stops the build.
    if (!extras.empty() && extras.front())
        models.insert(models.end(), extras.begin(), extras.end());
    if (std::ranges::any_of(models, [](const Ref<Object>& model) { return !model; })) {
        return LogError(
            "You haven't choosen your Wheel Models. Please select all of your Wheel Models before "
            "creating Wheel Colliders. Script needs to know their sizes and positions, aye?");
    }

    Object& root = car.Owner();
    const Quat rotation = root.Rotation();
    // World boxes follow the world's axes, so a turned car would give wrong radii. The rotation is
    // put back once the wheels exist.
    root.SetRotation({});
    Object& holder = root.AddChild("Wheel Colliders");
    std::vector<Ref<Traxvel_WheelCollider>> wheels;
    for (const Ref<Object>& model : models) wheels.push_back(BuildWheel(*model, holder, root));
    root.SetRotation(rotation);

    // The indices follow the order of the models: with two extras, wheels[4] and wheels[5] go to
    // the extra list; with none, that list is emptied.
    car.FrontLeftTyreCollider = wheels[0];
    car.FrontRightTyreCollider = wheels[1];
    car.RearLeftTyreCollider = wheels[2];
    car.RearRightTyreCollider = wheels[3];
    car.ExtraRearWheelsCollider.assign(wheels.begin() + 4, wheels.end());
}

}  // namespace Tarmavion
