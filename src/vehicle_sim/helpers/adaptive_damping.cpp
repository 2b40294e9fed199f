/*
 * Gives the wheels their springs, dampers and travel at the start, then keeps adjusting the front
 * dampers to the pedals. The damper stored in each collider is also the starting point of the next
 * frame's blend, so no separate state is kept. Without a car on the same object it does nothing.
 */
#include "vehicle_sim/helpers/adaptive_damping.h"

#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"

using namespace engine;

namespace Tarmavion {
namespace {

// Relies on the wheels' parent having its origin between the axles.
bool IsForward(const Traxvel_WheelCollider& wheel) {
    return wheel.Owner().LocalPosition().z > 0.0f;
}

}  // namespace

void AdaptiveDamping::SetupInitialSuspension() {
    car = Owner().Get<Traxvel_CarControllerV3>();
    if (!car) return;
    for (const Ref<Traxvel_WheelCollider>& wheel : car->AllWheelColliders()) {
        WheelCollider& collider = wheel->WheelCollider();
        const bool front = IsForward(*wheel);
        collider.suspensionSpring.spring = front ? frontSpring : rearSpring;
        collider.suspensionSpring.damper = front ? normalFrontDamper : rearDamper;
        collider.suspensionDistance = front ? FrontTravel : RearTravel;
    }
}

void AdaptiveDamping::OnFrame() {
    if (!car) return;
    // Throttle is tested first, so with both pedals down the front goes soft.
    const float frontDamper = car->throttleSignal > 0.6f ? softFrontDamper
                              : car->brakeSignal > 0.4f  ? hardFrontDamper
                                                         : normalFrontDamper;
    for (const Ref<Traxvel_WheelCollider>& wheel : car->AllWheelColliders()) {
        SuspensionSpring& suspension = wheel->WheelCollider().suspensionSpring;
        const bool front = IsForward(*wheel);
        suspension.spring = front ? frontSpring : rearSpring;
        // Closes part of the gap each frame: at 0.02 s a frame that is a tenth, so a damper at
        // 3000 heading for 4000 moves to 3100.
        suspension.damper =
            front ? Lerp(suspension.damper, frontDamper, Time::Delta() * 5.0f) : rearDamper;
    }
}

}  // namespace Tarmavion
