/*
 * Turns a modelled car into one that drives. The steps build on each other: the setup and mass go
 * in first, the wheels then scale their springs by that mass, and the engine sounds take their rpm
 * range from the finished setup. The result is checked last, and a single fault throws, so a
 * caller only gets back a car that passed.
 */
#include "content/cars/running_gear_fitting.h"

#include <fmt/format.h>

#include "engine/core/assets.h"
#include "engine/core/sheet.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "vehicle_sim/core/bounds.h"
#include "vehicle_sim/core/initial_settings.h"
#include "vehicle_sim/helpers/check_up.h"
#include "vehicle_sim/wheel/wheel.h"

using namespace engine;

namespace Tarmavion::Content {
namespace {

using Car = Traxvel_CarControllerV3;

void FitDrivetrain(Car& car, const RunningGear& gear) {
    // Assigns just the CarSetup part of the controller; the rest of its state stays as it was.
    static_cast<CarSetup&>(car) = gear.setup;
    car.ApplyDefaultSetup();
    // Copies, so that tuning one car never reaches another built from the same sheet.
    if (const Curve& torque = *gear.setup.engineTorqueCurve; !torque.Empty()) {
        car.engineTorqueCurve = MakeCurve(torque);
    }
    if (const Curve& lock = *gear.setup.steerAngleCurve; !lock.Empty()) {
        car.steerAngleCurve = MakeCurve(lock);
    }
    // A sheet that lists its own gears keeps them.
    if (car.gears.empty()) car.PrimeGears();
    car.fuelTank = car.fuelTankCapacity;

    // Has to happen before FitWheels, which reads the body's mass to share it among the wheels.
    if (gear.mass) car.Rigid().SetMass(*gear.mass);
    car.Rigid().SetContinuous(true);
    car.COM->SetLocalPosition(gear.centerOfMass);
}

/// These stand on extra wheels and on a car that overrides all its wheels; others take their own.
void GiveUsualRoles(Traxvel_WheelCollider& wheel) {
    wheel.canBrake = true;
    wheel.canSteer = wheel.IsFront();
    wheel.canPower = wheel.canHandbrake = !wheel.IsFront();
    // Braking shifts weight to the front, so rear wheels braked as hard would lock first and let
    // the tail swing round.
    wheel.brakingMultiplier = wheel.IsFront() ? 1.0f : 0.75f;
}

void FitWheels(Car& car, const WheelModels& models, const RunningGear& gear) {
    car.FrontLeftTyreTransform = models.frontLeft;
    car.FrontRightTyreTransform = models.frontRight;
    car.RearLeftTyreTransform = models.rearLeft;
    car.RearRightTyreTransform = models.rearRight;
    car.ExtraRearWheelsTransform = models.extraRear;
    // Needs the models assigned above, and has to precede everything below, which counts and tunes
    // the colliders.
    car.BuildWheelColliders();

    const float load = car.Rigid().Mass() / car.AllWheelColliders().size();
    // Compares the load with that on one of four wheels at the initial settings' mass. If that
    // mass were 1200 kg, a car of 1800 kg would have 450 kg on each of four wheels against 300, a
    // heft of 1.5; on six wheels it would be 1.
    const float heft = load / (Traxvel_InitialSettings::Instance().mass / 4.0f);
    // One rear tyre is measured and its width goes to all wheels, the front ones too.
    const float tyreWidth = Traxvel_GetBounds::Combined(models.rearLeft).Size().x;
    for (const Ref<Traxvel_WheelCollider>& wheel : car.AllWheelColliders()) {
        wheel->wheelWidth = tyreWidth;
        wheel->forwardGrip = gear.traction;
        wheel->sidewaysGrip = wheel->IsFront() ? gear.frontGrip : gear.rearGrip;
        GiveUsualRoles(*wheel);
        WheelCollider& collider = wheel->WheelCollider();
        SuspensionSpring& suspension = collider.suspensionSpring;
        // A spring or damper given by the gear is used as it is; only the wheel's own figures are
        // scaled.
        suspension.spring = gear.spring.value_or(suspension.spring * heft);
        suspension.damper = gear.damper.value_or(suspension.damper * heft);
        collider.suspensionDistance = gear.travel.value_or(collider.suspensionDistance);

        // A wheel's object marks full compression, which lies above where the wheel rests.
        const float droop = collider.suspensionDistance * (1.0f - suspension.targetPosition);
        // With 0.2 m of travel and a target position of 0.5 the object goes up by 0.1 m, and the
        // resting spring lets the wheel down again to where it was modelled. The travel must be
        // final by now.
        wheel->Owner().SetLocalPosition(wheel->Owner().LocalPosition() + Axis::Up * droop);
    }
}

void FitEngineSounds(Car& car, EngineVoice voice) {
    // The voice is a copy, so the caller's gear keeps its own range.
    voice.idleRpm = car.minEngineRPM;
    voice.maxRpm = car.maxEngineRPM;
    const EngineClips& clips = EngineSounds(voice);
    // On a car that goes on to FitSounds, FitEmitters replaces this with Off.
    car.txAudioType = CarAudio::AudioType::ThreeSource;
    car.autoCreateMotorOffSounds = false;
    car.motorStartClip = clips.start;
    car.motorClipIdle = clips.idle;
    car.motorClipLow = clips.low;
    car.motorClipMed = clips.medium;
    car.motorClipHigh = clips.high;
    car.motorClipLowOff = clips.lowOff;
    car.motorClipMedOff = clips.mediumOff;
    car.motorClipHighOff = clips.highOff;
    car.minMotorSoundPitch = clips.minPitch;
    car.maxMotorSoundPitch = clips.maxPitch;
}

}  // namespace

Car& FitRunningGear(Object& model, const WheelModels& wheels, const RunningGear& gear) {
    model.GetOrAdd<RigidBody>();
    Car& car = model.Add<Car>();
    FitDrivetrain(car, gear);
    FitWheels(car, wheels, gear);
    FitEngineSounds(car, gear.voice);

    // All faults go into one message after the model's name. The components added so far stay on
    // the model when this throws.
    if (const std::vector<std::string> faults = SetupFaults(car); !faults.empty()) {
        throw AssetError(fmt::format("{}: {}", model.Name(), fmt::join(faults, " ")));
    }
    return car;
}

std::vector<std::string> SetupFaults(const Car& car) {
    using namespace Traxvel_CheckUp;
    std::vector<std::string> faults = ProcessIncorrectConfiguration(car);
    // Here "sound" means in good order: a fault is noted when the condition is false.
    const auto require = [&](bool sound, const char* fault) {
        if (!sound) faults.push_back(fault);
    };

    const Object& root = car.Owner();
    require(ProcessHaveCollider(root), "The body has no collider.");
    require(FetchTriggerMeshColliders(root).empty(), "A mesh collider is a trigger.");
    require(FetchRigids(root).empty(), "A part has a rigid body of its own.");
    require(FetchWheelColliders(root).empty(), "A wheel has no radius or no travel.");
    std::vector<MeshRenderer*> deformable;
    for (const Ref<MeshRenderer>& mesh : car.damage.meshFilters) deformable.push_back(mesh.Get());
    require(!ProcessHaveWrongAxis(root, deformable),
            "A deformable mesh is turned against the car.");
    // The wheels' own role flags count only under this override, so otherwise they are not looked
    // at.
    if (car.overrideAllWheels) {
        const WheelRoles roles = ProcessHaveWrongOverride(root);
        require(roles.power, "No wheel is driven.");
        require(roles.steer, "No wheel steers.");
        require(roles.brake, "No wheel brakes.");
        require(roles.handbrake, "No wheel has the handbrake.");
    }
    return faults;
}

}  // namespace Tarmavion::Content
