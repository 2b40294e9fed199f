/*
 * Trigger zones that refuel, repair, slow or move a car. Each handler first climbs from the
 * touching collider to its car and ignores anything else. Refuelling and slowing act for as long
 * as contact lasts, repair and teleport on entry; the limiter alone keeps state, to give back a
 * car's own damping on exit.
 */
#include "vehicle_sim/props/zones.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/traxvel.h"

namespace Tarmavion {

using namespace engine;

namespace {

constexpr float dampingPerKmh = 0.02f;

Traxvel_CarControllerV3* CarOf(const Collider& collider) {
    return collider.Owner().GetInParents<Traxvel_CarControllerV3>();
}

/// Passes over a car's sensors, such as its hitch.
Traxvel_CarControllerV3* SolidCarOf(const Collider& collider) {
    return collider.IsTrigger() ? nullptr : CarOf(collider);
}

}  // namespace

void Traxvel_FuelStation::OnTriggerStay(Collider& other) {
    auto* car = CarOf(other);
    if (!car) return;
    // The cap stops the last step from overfilling: 99.99 plus 0.02 in a tank of 100 gives 100.
    car->fuelTank = std::min(car->fuelTank + refillSpeed * Time::Step(), car->fuelTankCapacity);
}

void Traxvel_RepairStation::OnTriggerEnter(Collider& other) {
    if (auto* car = SolidCarOf(other)) car->Correct();
}

void Traxvel_SpeedLimiter::OnTriggerStay(Collider& other) {
    auto* car = CarOf(other);
    if (!car) return;
    // Stores only the first value seen. On later steps the car already carries the limiter's
    // damping, which must not replace its own.
    baseDrag.try_emplace(car, car->Rigid().LinearDamping());
    // At 100 km/h this sets a damping of 2.
    car->Rigid().SetLinearDamping(car->speed * dampingPerKmh);
}

void Traxvel_SpeedLimiter::OnTriggerExit(Collider& other) {
    // Taking the entry out lets a collider that is still inside store the restored damping afresh
    // at its next stay.
    if (const auto entry = baseDrag.extract(CarOf(other))) {
        entry.key()->Rigid().SetLinearDamping(entry.mapped());
    }
    // Drops entries whose car reference has become null, which no exit would remove.
    std::erase_if(baseDrag, [](const auto& entry) { return !entry.first; });
}

void Traxvel_Teleporter::OnTriggerEnter(Collider& other) {
    auto* car = SolidCarOf(other);
    if (car && spawnPoint) {
        Traxvel::ProcessTransport(*car, spawnPoint->Position(), spawnPoint->Rotation());
    }
}

}  // namespace Tarmavion
