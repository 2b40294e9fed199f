/*
 * Passes the car's steering, direction, gear changes and knocks to the driver's animator, easing
 * or holding each so that the animation does not twitch.
 */
#include "vehicle_views/driver/driver_reactions.h"

#include "engine/animation/animator.h"
#include "engine/physics/collision.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;

Traxvel_CarControllerV3* Traxvel_CharacterController::CarController() {
    FindCar();
    return car.Get();
}

void Traxvel_CharacterController::OnFrame() {
    if (!animator || !FindCar()) return;
    const float ease = 5.0f * Time::Delta();
    steerSignal = Lerp(steerSignal, car->steerSignal, ease);
    // Reversing begins at -2 and ends above -1, so at -1.5 the earlier state stands and the flag
    // does not flicker.
    reversing = car->ForwardVelocity() <= (reversing ? -1.0f : -2.0f);
    // Falling by 5 a second, a hit stays above the 0.5 test for about a tenth of a second.
    impactInput = Clamp01(impactInput - ease);
    gearInput = car->changingGear ? 1.0f : Clamp01(gearInput - ease);

    animator->SetBool(driverReversingParameter.c_str(), reversing);
    animator->SetBool(driverDangerParameter.c_str(), impactInput > 0.5f);
    animator->SetBool(driverShiftingGearParameter.c_str(), gearInput > 0.5f);
    animator->SetFloat(driverSteeringParameter.c_str(), steerSignal);
}

void Traxvel_CharacterController::OnCollisionEnter(const Collision& collision) {
    if (Length(collision.relativeVelocity) >= 2.5f) impactInput = 1.0f;
}

}  // namespace Tarmavion
