/*
 * Holds the car's signals at full brake every frame and step until it is nearly still, then swaps
 * the brake for the handbrake and switches itself off. `vehicle` stays set after that, so the
 * brake still counts as engaged until `Release`.
 */
#include "vehicle_views/on_foot/parking_brake.h"

#include "engine/physics/rigid_body.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {

using namespace engine;

void VehicleAccessParkingBrake::Engage(Traxvel_CarControllerV3& target) {
    // A car held from before gets its brakes back before the new one is taken.
    Release();
    vehicle = target;
    SetEnabled(true);
    WriteSignals();
}

void VehicleAccessParkingBrake::Release() {
    if (vehicle) {
        vehicle->handbrakeSignal = vehicle->brakeSignal = 0.0f;
        for (const Ref<Traxvel_WheelCollider>& wheel : vehicle->AllWheelColliders()) {
            // Wheels keep the torque committed in `OnStep`, so clearing the signals alone would
            // leave them braked.
            if (wheel) wheel->WheelCollider().brakeTorque = 0.0f;
        }
    }
    vehicle = nullptr;
    SetEnabled(false);
}

void VehicleAccessParkingBrake::OnStep() {
    constexpr float standing = 0.15f;  // m/s
    if (!vehicle) return Release();
    WriteSignals();
    for (const Ref<Traxvel_WheelCollider>& wheel : vehicle->AllWheelColliders()) {
        if (!wheel) continue;
        wheel->WheelCollider().motorTorque = 0.0f;
        // The torque is committed directly to each wheel that can brake.
        if (wheel->canBrake)
            wheel->CommitBrakeTorque(vehicle->brakeTorque * wheel->brakingMultiplier);
    }
    if (Length(vehicle->Rigid().Velocity()) > standing) return;
    vehicle->brakeSignal = 0.0f;
    vehicle->handbrakeSignal = 1.0f;
    SetEnabled(false);
}

void VehicleAccessParkingBrake::WriteSignals() const {
    vehicle->steerSignal = vehicle->throttleSignal = 0.0f;
    vehicle->handbrakeSignal = vehicle->boostSignal = 0.0f;
    vehicle->brakeSignal = 1.0f;
}

}  // namespace Tarmavion
