/*
 * Adds a PneumaticSystem to a car, gives it the physics wheels of both axles and a travel range
 * derived from the front left wheel, and attaches a positional sound source for it.
 */
#include "content/cars/air_suspension_fittings.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/physics/wheel_collider.h"
#include "procedural/sounds/sounds.h"
#include "tuning/suspension/pneumatic_system.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

// Gives an empty reference when the wheel is unset or its object has no WheelCollider.
Ref<WheelCollider> PhysicsOf(const Ref<Traxvel_WheelCollider>& wheel) {
    WheelCollider* physics = wheel ? wheel->Owner().Get<WheelCollider>() : nullptr;
    return physics ? Ref(*physics) : Ref<WheelCollider>();
}

}  // namespace

void FitAirSuspension(Traxvel_CarControllerV3& car) {
    const Ref<WheelCollider> frontLeft = PhysicsOf(car.FrontLeftTyreCollider);
    // This wheel's travel sets the range for the whole car, so without it nothing is added. The
    // other wheels may be empty references in the lists.
    if (!frontLeft) return;
    auto& air = car.Owner().Add<PneumaticSystem>();
    air.frontWheels = {frontLeft, PhysicsOf(car.FrontRightTyreCollider)};
    air.rearWheels = {PhysicsOf(car.RearLeftTyreCollider), PhysicsOf(car.RearRightTyreCollider)};
    for (const Ref<Traxvel_WheelCollider>& extra : car.ExtraRearWheelsCollider)
        air.rearWheels.push_back(PhysicsOf(extra));
    const float stock = frontLeft->suspensionDistance;
    // A stock travel of 0.2 gives 0.1 to 0.35; with 0.12 the result would be 0.02, so the floor of
    // 0.05 applies.
    air.minSuspensionDistance = std::max(0.05f, stock - 0.1f);
    air.maxSuspensionDistance = stock + 0.15f;
    air.liftSpeed = 0.1f;
    air.pneumaticSound = Sounds::AirSuspension();
    auto& hiss = car.Owner().AddChild("Air Suspension").Add<AudioSource>();
    hiss.spatialBlend = 1.0f;
    hiss.minDistance = 3.0f;
    hiss.maxDistance = 40.0f;
    hiss.SetVolume(0.6f);
    air.audioSource = hiss;
}

}  // namespace Tarmavion::Content
