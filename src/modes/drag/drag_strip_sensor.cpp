/*
 * Reports cars in one of two ways, chosen by kind: stage boxes keep a list of colliders that
 * FirstVehicle searches, while line boxes pass each entry straight to the controller.
 */
#include "modes/drag/drag_strip_sensor.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "modes/drag/drag_strip_controller.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::DragRacing {

using namespace engine;

namespace {

// Goes through the attached body, so any collider on a car's body leads to that car.
Traxvel_CarControllerV3* CarOf(const Collider& collider) {
    RigidBody* body = collider.AttachedBody();
    return body ? body->Owner().Get<Traxvel_CarControllerV3>() : nullptr;
}

}  // namespace

void DragStripSensor::OnCreate() {
    occupants.reserve(Room);
    if (auto* box = Owner().Get<Collider>()) box->SetTrigger(true);
}

Traxvel_CarControllerV3* DragStripSensor::FirstVehicle() {
    // Walking backwards finds the latest entry first and lets erase run without skipping any.
    // Entries gone or switched off are dropped here, without relying on an exit event.
    for (auto at = occupants.size(); at-- > 0;) {
        Collider* collider = occupants[at].Get();
        if (!collider || !collider->Enabled() || !collider->Owner().ActiveInHierarchy()) {
            occupants.erase(occupants.begin() + static_cast<std::ptrdiff_t>(at));
            continue;
        }
        if (Traxvel_CarControllerV3* car = CarOf(*collider)) return car;
    }
    return nullptr;
}

void DragStripSensor::OnTriggerEnter(Collider& other) {
    Traxvel_CarControllerV3* car = CarOf(other);
    if (!car) return;
    if (kind == SensorKind::PreStage || kind == SensorKind::Stage) {
        // Colliders are listed, not cars, so a car stays until its last collider leaves.
        if (std::ranges::find(occupants, Ref<Collider>(&other)) == occupants.end())
            occupants.emplace_back(&other);
        return;
    }
    if (DragStripController* strip = controller.Get())
        strip->CrossLine(laneIndex, kind == SensorKind::Finish, car);
}

void DragStripSensor::OnTriggerExit(Collider& other) {
    std::erase(occupants, Ref<Collider>(&other));
}

}  // namespace Tarmavion::DragRacing
