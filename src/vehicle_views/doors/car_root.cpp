/*
 * Keeps a per-run table from cars to their door roots and passes commands to the doors as bit
 * masks. The public commands end in Command, which tells the doors first and then raises one
 * signal if any of them changed.
 */
#include "vehicle_views/doors/car_root.h"

#include <unordered_map>

#include "engine/scene/per_run.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;

namespace {

struct Registry : std::unordered_map<const Traxvel_CarControllerV3*, Ref<CarRoot>> {};

}  // namespace

CarRoot* CarRoot::For(const Traxvel_CarControllerV3* vehicle) {
    const Registry& roots = PerRun<Registry>();
    const auto found = roots.find(vehicle);
    return found == roots.end() ? nullptr : found->second.Get();
}

Traxvel_CarControllerV3* CarRoot::CarController() const {
    return carController.Get();
}

int CarRoot::OpenMask() const {
    int mask = 0;
    for (const Ref<CarDoorReference>& door : doors) {
        if (door && door->IsOpen()) mask |= DoorBit(door->doorType);
    }
    return mask;
}

int CarRoot::AvailableMask() const {
    int mask = 0;
    for (const Ref<CarDoorReference>& door : doors) {
        if (door) mask |= DoorBit(door->doorType);
    }
    return mask;
}

bool CarRoot::Command(int chosenMask, int openMask, bool instant) {
    bool changed = false;
    for (const Ref<CarDoorReference>& door : doors) {
        // An empty slot gets bit 0, which matches no mask, so the null door is never reached
        // below. With all doors chosen and an openMask of 2, FrontLeftDoor opens and the other
        // types close.
        const int bit = door ? DoorBit(door->doorType) : 0;
        if (bit & chosenMask) changed |= door->SetOpen(bit & openMask, instant);
    }
    if (changed) DoorStateChanged.Raise(*this);
    return changed;
}

void CarRoot::OnEnable() {
    registeredKey = carController.Get();
    // A root enabled later for the same car replaces the earlier one. Registering before CloseAll
    // lets listeners to its signal find this root through For.
    if (registeredKey) PerRun<Registry>()[registeredKey] = this;
    if (closeAllOnEnable) CloseAll(true);
}

void CarRoot::OnDisable() {
    // The entry may by now belong to another root, which must stay registered. The stored key
    // still finds the entry if carController has changed since.
    if (For(registeredKey) == this) PerRun<Registry>().erase(registeredKey);
    registeredKey = nullptr;
}

}  // namespace Tarmavion
