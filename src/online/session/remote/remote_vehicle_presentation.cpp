/*
 * Shows a remote driver's pose on a car. Initialize gathers the wheels, lamps, seated animators
 * and sound range into lists, with the wheel lists sharing one index; Apply then pushes each pose
 * through the controller's signals, the doors, the lamps and the wheel models, in that order.
 * SetDetail switches off the wheel and engine sound work that nobody can see or hear, and its two
 * flags outlive a change of car. Where the car has its own lighting controller, the lamps are left
 * to it.
 */
#include "online/session/remote/remote_vehicle_presentation.h"

#include <cmath>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_stage.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/light.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"
#include "vehicle_views/doors/car_root.h"
#include "vehicle_views/driver/driver_pose_controller.h"
#include "vehicle_views/lamps/vehicle_lighting_controller.h"

namespace QRX::Multiplayer {

using namespace engine;
using Tarmavion::Traxvel_CarControllerV3;
using Tarmavion::Traxvel_Light;
using Tarmavion::Traxvel_WheelCollider;
using Bit = VehicleVisualFlags::Bit;
using LightType = Traxvel_Light::LightType;

namespace {

constexpr float RadiansToDegrees = 57.29578f;

// Entries that survive keep their values. Initialize overwrites the other wheel lists, but the
// spin angles carry over from one call to the next.
template <class T>
void Size(std::vector<T>& list, std::size_t count) {
    if (list.size() != count) list.resize(count);
}

// Rounds down rather than toward zero, so negative angles wrap as well: -30 gives 330 and 725
// gives 5. The clamp keeps rounding errors from leaving the range.
float WrapDegrees(float angle) {
    const float wrapped = angle - 360.0f * std::floor(angle / 360.0f);
    return Clamp(wrapped, 0.0f, 360.0f);
}

}  // namespace

void QrxRemoteVehiclePresentation::Initialize(Traxvel_CarControllerV3* goalVehicle,
                                              std::span<Traxvel_WheelCollider* const> cachedWheels,
                                              std::span<Traxvel_Light* const> cachedLights) {
    // Restarts the previous car's animators before the lists are rebuilt, since otherwise those
    // that this component stopped would stay stopped.
    RestDriver(false);
    vehicle = goalVehicle;
    body = goalVehicle ? goalVehicle->Owner().Get<RigidBody>() : nullptr;
    lighting =
        goalVehicle ? goalVehicle->Owner().Get<Tarmavion::VehicleLightingController>() : nullptr;
    doorRoot = Tarmavion::CarRoot::For(goalVehicle);

    // Declared out here because the spans may be pointed at these vectors, which must then live
    // until the end of the function.
    std::vector<Traxvel_WheelCollider*> foundWheels;
    std::vector<Traxvel_Light*> foundLights;
    if (goalVehicle && cachedWheels.empty()) {
        foundWheels =
            goalVehicle->Owner().GetAllInChildren<Traxvel_WheelCollider>(Inactive::Include);
        cachedWheels = foundWheels;
    }
    if (goalVehicle && cachedLights.empty()) {
        foundLights = goalVehicle->Owner().GetAllInChildren<Traxvel_Light>(Inactive::Include);
        cachedLights = foundLights;
    }

    const std::size_t count = cachedWheels.size();
    Size(wheels, count);
    Size(wheelSpinDegrees, count);
    Size(wheelRoles, count);
    Size(wheelModels, count);
    Size(physicsWheels, count);
    Size(wheelRadii, count);
    Size(wheelSides, count);
    Size(wheelCambers, count);
    Size(wheelCasters, count);
    Size(wheelSteeringMultipliers, count);
    Size(wheelsCanSteer, count);
    for (std::size_t i = 0; i < count; ++i) {
        Traxvel_WheelCollider* wheel = cachedWheels[i];
        wheels[i] = wheel;
        // Compares against the vehicle member, so that has to be set before this loop.
        wheelRoles[i] = ResolveRole(wheel);
        wheelModels[i] = wheel ? wheel->wheelModel.Get() : nullptr;
        physicsWheels[i] = wheel ? wheel->Owner().Get<WheelCollider>() : nullptr;
        const WheelCollider* collider = physicsWheels[i].Get();
        // The lower bound keeps PlaceWheel from dividing by zero when a collider is missing or has
        // no radius.
        wheelRadii[i] = collider ? std::max(collider->radius, 0.01f) : 0.01f;
        // Left of the car's middle is -1 and right is 1, which mirrors camber and caster between
        // the two sides.
        wheelSides[i] = wheel && wheel->Owner().LocalPosition().x < 0.0f ? -1.0f : 1.0f;
        wheelCambers[i] = wheel ? wheel->camber : 0.0f;
        wheelCasters[i] = wheel ? wheel->caster : 0.0f;
        wheelSteeringMultipliers[i] = wheel ? wheel->steeringMultiplier : 0.0f;
        wheelsCanSteer[i] = wheel && wheel->canSteer;
        if (Object* model = wheelModels[i].Get()) model->SetActive(true);
    }

    driverAnimators.clear();
    if (goalVehicle) {
        for (const Tarmavion::DriverPoseController* seated :
             goalVehicle->Owner().GetAllInChildren<Tarmavion::DriverPoseController>(
                 Inactive::Include)) {
            if (seated->vehicleAnimator) driverAnimators.push_back(seated->vehicleAnimator);
        }
    }
    // SetDetail acts only when a flag changes, so a car taken over while out of sight must have
    // its new animators stopped here.
    if (!wheelsSeen) RestDriver(true);

    // The farthest-reaching source decides, and a car without any has an earshot of 0.
    engineEarshot = 0;
    if (goalVehicle) {
        for (const AudioSource* source :
             goalVehicle->Owner().GetAllInChildren<AudioSource>(Inactive::Include)) {
            engineEarshot = std::max(engineEarshot, Earshot(*source));
        }
    }

    Size(lights, cachedLights.size());
    // The lamp entries stay unfilled in this case, and Apply skips LightLamps on the same
    // condition.
    if (lighting) return;
    const Object* root = goalVehicle ? &goalVehicle->Owner() : nullptr;
    for (std::size_t i = 0; i < cachedLights.size(); ++i) {
        Traxvel_Light* lamp = cachedLights[i];
        Lamp& entry = lights[i];
        entry.lamp = lamp;
        if (!lamp) continue;
        entry.type = lamp->lightType;
        // Measured in the car's own frame, so it holds however deep the lamp is nested and
        // whichever way the car faces.
        entry.left = root && root->InverseTransformPoint(lamp->Owner().Position()).x < 0.0f;
        if (Light* light = lamp->LightSource()) {
            // Only this component lights the lamp from here on.
            lamp->externallyManaged = true;
            lamp->SetEnabled(true);
            // The light is really off when lit is set to false. LightLamps writes only on a
            // difference, so the two must agree from the start.
            light->intensity = 0.0f;
            light->SetEnabled(false);
            entry.lit = false;
        }
    }
}

// A wheel is identified by being the same object as one of the controller's four tyre colliders.
// Extra wheels become Other, and so does every wheel while no vehicle is set.
QrxRemoteVehiclePresentation::WheelRole QrxRemoteVehiclePresentation::ResolveRole(
    const Traxvel_WheelCollider* wheel) const {
    const Traxvel_CarControllerV3* car = vehicle.Get();
    if (!car || !wheel) return WheelRole::Other;
    if (car->FrontLeftTyreCollider.Get() == wheel) return WheelRole::FrontLeft;
    if (car->FrontRightTyreCollider.Get() == wheel) return WheelRole::FrontRight;
    if (car->RearLeftTyreCollider.Get() == wheel) return WheelRole::RearLeft;
    if (car->RearRightTyreCollider.Get() == wheel) return WheelRole::RearRight;
    return WheelRole::Other;
}

// Returns false for poses without wheel data and for wheels outside the four corners, with the
// state zeroed so that no old values remain.
bool QrxRemoteVehiclePresentation::TryGetWheelState(const InterpolatedVehiclePose& pose,
                                                    WheelRole role, WheelState& state) {
    state = {};
    // Relies on the order of WheelRole: Other gives -1 and is refused, FrontLeft gives 0 and
    // RearRight gives 3. The WheelFields tables must list the corners in that same order.
    const int corner = static_cast<int>(role) - 1;
    if (!pose.Wheels.HasValue || corner < 0 || corner > 3) return false;
    state.steerDegrees = pose.Wheels.*WheelFields::Steering[corner];
    state.rpm = pose.Wheels.*WheelFields::Rpms[corner];
    state.height = pose.Wheels.*WheelFields::Heights[corner];
    return true;
}

void QrxRemoteVehiclePresentation::SetDetail(bool seen, bool heard) {
    // The exchange stores the new value and yields the old one, so repeated calls with the same
    // flag do nothing.
    if (std::exchange(wheelsSeen, seen) != seen) RestDriver(!seen);
    // Silenced once, on the change from heard to unheard. The way back needs no call here, because
    // ApplySignals resumes ticking the sound with the next pose.
    if (std::exchange(engineHeard, heard) && !heard && vehicle) {
        vehicle->SilenceExternalEngineAudio();
    }
}

void QrxRemoteVehiclePresentation::RestDriver(bool rest) {
    if (!rest) {
        for (const Ref<Animator>& animator : restingAnimators) {
            if (animator) animator->SetEnabled(true);
        }
        restingAnimators.clear();
        return;
    }
    for (const Ref<Animator>& animator : driverAnimators) {
        // An animator that is already off is not recorded, so waking leaves it off. This also
        // makes a second rest harmless: those stopped by the first are skipped and not listed
        // twice.
        if (!animator || !animator->Enabled()) continue;
        animator->SetEnabled(false);
        restingAnimators.push_back(animator);
    }
}

void QrxRemoteVehiclePresentation::Apply(const InterpolatedVehiclePose& pose, float deltaTime,
                                         bool usePhysicsWheelPose) {
    if (!vehicle) return;
    ApplySignals(pose);
    if (Tarmavion::CarRoot* doors = doorRoot.Get()) doors->ApplyOpenMask(pose.DoorFlags, false);
    if (!lighting) LightLamps(pose);
    // A negative time step counts as zero, so it cannot turn the wheels backwards.
    if (wheelsSeen) UpdateWheelModels(pose, std::max(deltaTime, 0.0f), usePhysicsWheelPose);
}

void QrxRemoteVehiclePresentation::ApplySignals(const InterpolatedVehiclePose& pose) {
    Traxvel_CarControllerV3& car = *vehicle;
    const VehicleVisualFlags flags = pose.VisualFlags;
    car.steerSignal = pose.Steering;
    car.throttleSignal = pose.Throttle;
    // The brake light flag counts as full braking: a brake of 0.3 gives 1 with the flag and 0.3
    // without it.
    car.brakeSignal = std::max(pose.Brake, flags.Has(Bit::BrakeLight) ? 1.0f : 0.0f);
    car.handbrakeSignal = pose.Handbrake;
    // Negative gears are shown as 0; reversing is carried by the direction instead.
    car.currentGear = std::max(pose.Gear, 0);
    car.direction = pose.Direction;
    car.engineRPM = static_cast<float>(pose.EngineRpm);
    car.engineRunning = pose.EngineRpm > 1;
    // Ticked after the throttle, gear and engine speed are set, so that the sound follows this
    // pose and not the last one.
    if (engineHeard) car.TickExternalEngineAudio();

    using Indicators = Tarmavion::CarState::IndicatorsOn;
    const bool left = flags.Has(Bit::IndicatorLeft), right = flags.Has(Bit::IndicatorRight);
    car.lowBeamHeadLightsOn = flags.Has(Bit::LowBeam);
    car.highBeamHeadLightsOn = flags.Has(Bit::HighBeam);
    // Both sides at once mean hazard lights, so that case is tested before the single ones.
    car.indicatorsOn = left && right ? Indicators::All
                       : left        ? Indicators::Left
                       : right       ? Indicators::Right
                                     : Indicators::Off;
}

void QrxRemoteVehiclePresentation::LightLamps(const InterpolatedVehiclePose& pose) {
    const VehicleVisualFlags flags = pose.VisualFlags;
    const bool lowBeam = flags.Has(Bit::LowBeam), highBeam = flags.Has(Bit::HighBeam);
    // Light pedal contact is ignored: 0.04 leaves the lamps dark unless the flag is set, while
    // 0.06 lights them.
    const bool braking = flags.Has(Bit::BrakeLight) || pose.Brake > 0.05f;
    // The fraction of the current second: 12.3 gives 0.3 and is on, 12.7 gives 0.7 and is off. All
    // remote cars read the same clock, so their indicators blink together.
    const double phase = Time::Unscaled() - std::floor(Time::Unscaled());
    const bool blinkOn = phase < 0.5;
    for (Lamp& entry : lights) {
        Traxvel_Light* lamp = entry.lamp.Get();
        Light* light = lamp ? lamp->LightSource() : nullptr;
        if (!light) continue;
        bool wanted = false;
        switch (entry.type) {
            case LightType::HeadLight: wanted = lowBeam; break;
            case LightType::BrakeLight: wanted = braking; break;
            case LightType::ReverseLight: wanted = pose.Direction < 0; break;
            case LightType::Indicator:
                wanted =
                    blinkOn && flags.Has(entry.left ? Bit::IndicatorLeft : Bit::IndicatorRight);
                break;
            case LightType::ParkLight: wanted = lowBeam || highBeam; break;
            case LightType::HighBeamHeadLight: wanted = highBeam; break;
            case LightType::External:
            case LightType::Interior: wanted = false; break;
        }
        // The light is touched only when its state changes, which for a blinking indicator is
        // twice a second.
        if (wanted == entry.lit) continue;
        light->SetEnabled(wanted);
        light->intensity = wanted ? std::max(lamp->defaultIntensity, 0.0f) : 0.0f;
        entry.lit = wanted;
    }
}

void QrxRemoteVehiclePresentation::UpdateWheelModels(const InterpolatedVehiclePose& pose,
                                                     float deltaTime, bool usePhysicsWheelPose) {
    if (wheels.empty()) return;
    // The speed along the car's nose, negative in reverse, so that wheels without transmitted data
    // roll backwards too.
    const float forwardSpeed = Dot(pose.LinearVelocity, vehicle->Owner().Forward());
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        // PlaceWheel dereferences all three unchecked, and any of them may be missing or destroyed
        // since Initialize.
        if (wheels[i] && wheelModels[i] && physicsWheels[i]) {
            PlaceWheel(i, pose, forwardSpeed, deltaTime, usePhysicsWheelPose);
        }
    }
}

void QrxRemoteVehiclePresentation::PlaceWheel(std::size_t i, const InterpolatedVehiclePose& pose,
                                              float forwardSpeed, float deltaTime,
                                              bool usePhysicsWheelPose) {
    const Traxvel_WheelCollider& wheel = *wheels[i];
    Object& model = *wheelModels[i];
    WheelCollider& collider = *physicsWheels[i];
    WheelState state;
    const bool transmitted = TryGetWheelState(pose, wheelRoles[i], state);

    // One turn a minute is 6 degrees a second, so 60 rpm gives 360. Otherwise the wheel rolls with
    // the road: 10 m/s on a radius of 0.35 m is about 28.6 radians, or 1637 degrees, a second.
    const float spinRate =
        transmitted ? state.rpm * 6.0f : forwardSpeed / wheelRadii[i] * RadiansToDegrees;
    wheelSpinDegrees[i] = WrapDegrees(wheelSpinDegrees[i] + spinRate * deltaTime);

    // Transmitted angles win. The fallback scales the steering input: 0.5 with a steerAngle of 40
    // and a multiplier of 1 gives 20 degrees, and wheels that cannot steer stay straight.
    const float steer = transmitted ? state.steerDegrees
                        : wheelsCanSteer[i]
                            ? pose.Steering * vehicle->steerAngle * wheelSteeringMultipliers[i]
                            : 0.0f;
    // Set before WorldPose is read below, so that the collider already has this pose's steering.
    collider.steerAngle = steer;

    // If neither branch below applies, the model stays where it is and only its rotation changes.
    Vec3 position = model.Position();
    const RigidBody* carBody = body.Get();
    if (usePhysicsWheelPose && collider.Enabled()) {
        // While physics drives the wheels, the collider's own suspension decides the position. The
        // transmitted height is used only when the body is kinematic or absent.
        position = collider.WorldPose().position;
    } else if (transmitted && pose.Wheels.HasSuspension && (!carBody || carBody->IsKinematic())) {
        const Object& car = vehicle->Owner();
        // Only the height is replaced, and in the car's frame, so the wheel keeps its place along
        // and across the car even when the car is tilted.
        Vec3 local = car.InverseTransformPoint(collider.Owner().TransformPoint(collider.center));
        local.y = state.height;
        position = car.TransformPoint(local);
    }
    Quat rotation = wheel.Owner().Rotation() * Euler(wheelSpinDegrees[i], steer, 0.0f);
    if (std::abs(wheelCambers[i]) > 0.001f) {
        // Multiplied from the left, so the tilt is applied after spin and steering and does not
        // turn with the wheel. A camber of 2 tilts by -2 on the left and 2 on the right.
        rotation = AngleAxis(wheelSides[i] * wheelCambers[i], wheel.Owner().Forward()) * rotation;
    }
    if (std::abs(wheelCasters[i]) > 0.001f) {
        // Applied on top of camber, about the wheel object's right axis, which the spin does not
        // move.
        rotation = AngleAxis(wheelSides[i] * wheelCasters[i], wheel.Owner().Right()) * rotation;
    }
    model.SetWorldPose({position, rotation});
}

}  // namespace QRX::Multiplayer
