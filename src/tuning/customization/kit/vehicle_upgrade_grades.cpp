/*
 * Turns upgrade grades into engine torque, brake torque and traction aid on the car. The base
 * grade holds the shared arithmetic and saving, while its three kinds supply only the car value
 * and the loadout level they stand for. The manager records the car's starting values, then
 * applies the grades from the loadout. An upgrade request raises one grade, writes the new value
 * to the car and saves the loadout.
 */
#include "tuning/customization/kit/vehicle_upgrade_grades.h"

#include <algorithm>

#include "tuning/customization/kit/traxvel_customization_applier.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;

Traxvel_CarControllerV3* Traxvel_VehicleUpgrade_Grade::Car() const {
    if (!car) {
        if (auto* found = Owner().GetInParents<Traxvel_CarControllerV3>()) car = *found;
    }
    return car.Get();
}

Traxvel_CustomizationApplier* Traxvel_VehicleUpgrade_Grade::Applier() const {
    if (!applier) {
        if (auto* found = Owner().GetInParents<Traxvel_CustomizationApplier>()) applier = *found;
    }
    return applier.Get();
}

// Moves in a straight line from the default at level 0 to the maximum at TopGrade, and the clamp
// holds levels beyond either end. With a default of 200, a maximum of 300 and a share of 0.5, the
// result is 200 + 100 * 0.5 = 250. The cast keeps the division from dropping its fraction.
float Traxvel_VehicleUpgrade_Grade::ValueAt(int level) const {
    const float share = std::clamp(static_cast<float>(level) / TopGrade, 0.0f, 1.0f);
    return defaultValue + (maximum - defaultValue) * share;
}

void Traxvel_VehicleUpgrade_Grade::Initialize() {
    if (Traxvel_CarControllerV3* vehicle = Car()) CarValue(*vehicle) = ValueAt(grade);
}

// Applies the current grade and records it, so the grade must be set beforehand. Without a kit
// above it the car still changes, but nothing is saved.
void Traxvel_VehicleUpgrade_Grade::TickStats() {
    Initialize();
    if (Traxvel_CustomizationApplier* kit = Applier()) {
        LoadoutLevel(*kit) = grade;
        kit->SaveLoadout();
    }
}

void Traxvel_VehicleUpgrade_Grade::OnFrame() {
    // A value set elsewhere above the top grade becomes the new top.
    if (const Traxvel_CarControllerV3* vehicle = Car()) {
        // CarValue returns a writable reference and so needs a non-const car; here the value is
        // only read.
        const float value = CarValue(const_cast<Traxvel_CarControllerV3&>(*vehicle));
        if (value > maximum) maximum = value;
    }
}

// Each kind returns references, so the base can both read and write the car's field and the
// loadout's level.
float& Traxvel_VehicleUpgrade_Engine::CarValue(Traxvel_CarControllerV3& vehicle) const {
    return vehicle.maxEngineTorque;
}
int& Traxvel_VehicleUpgrade_Engine::LoadoutLevel(Traxvel_CustomizationApplier& kit) const {
    return kit.loadout.engineLevel;
}
float& Traxvel_VehicleUpgrade_Brake::CarValue(Traxvel_CarControllerV3& vehicle) const {
    return vehicle.brakeTorque;
}
int& Traxvel_VehicleUpgrade_Brake::LoadoutLevel(Traxvel_CustomizationApplier& kit) const {
    return kit.loadout.brakeLevel;
}
float& Traxvel_VehicleUpgrade_Handling::CarValue(Traxvel_CarControllerV3& vehicle) const {
    return vehicle.tractionAidStrength;
}
int& Traxvel_VehicleUpgrade_Handling::LoadoutLevel(Traxvel_CustomizationApplier& kit) const {
    return kit.loadout.handlingLevel;
}

namespace {

// Keeps a part that is already assigned, and otherwise searches the children, inactive ones
// included.
template <class T>
void Find(Object& owner, Ref<T>& part) {
    if (!part) {
        if (T* found = owner.GetInChildren<T>(Inactive::Include)) part = *found;
    }
}

void Raise(Traxvel_VehicleUpgrade_Grade* part) {
    if (!part) return;
    part->SetGrade(part->Grade() + 1);
    part->TickStats();
}

}  // namespace

void Traxvel_VehicleUpgrade_UpgradeManager::OnCreate() {
    Find(Owner(), engine);
    Find(Owner(), brake);
    Find(Owner(), handling);
    const auto* kit = Owner().GetInParents<Traxvel_CustomizationApplier>();
    const Traxvel_CarControllerV3* car = kit ? kit->CarController() : nullptr;
    if (!car) return;
    // The defaults must be read before any grade is written to the car; otherwise an upgraded
    // value would become the base and later grades would build on it.
    if (engine) engine->defaultValue = car->maxEngineTorque;
    if (brake) brake->defaultValue = car->brakeTorque;
    if (handling) handling->defaultValue = car->tractionAidStrength;
}

void Traxvel_VehicleUpgrade_UpgradeManager::Initialize() {
    // All three parts are required: if one is missing, none of the grades is applied.
    if (!engine || !brake || !handling) return;
    const auto* kit = Owner().GetInParents<Traxvel_CustomizationApplier>();
    if (!kit) return;
    engine->SetGrade(kit->loadout.engineLevel);
    // Initialize is used instead of TickStats because these grades come from the loadout and need
    // no saving.
    engine->Initialize();
    brake->SetGrade(kit->loadout.brakeLevel);
    brake->Initialize();
    handling->SetGrade(kit->loadout.handlingLevel);
    handling->Initialize();
}

void Traxvel_VehicleUpgrade_UpgradeManager::OnFrame() {
    if (!engine || !brake || !handling) return;
    engineLevel = engine->Grade();
    brakeLevel = brake->Grade();
    handlingLevel = handling->Grade();
}

void Traxvel_VehicleUpgrade_UpgradeManager::ProcessUpgradeEngine() {
    Raise(engine.Get());
}

void Traxvel_VehicleUpgrade_UpgradeManager::ProcessUpgradeBrake() {
    Raise(brake.Get());
}

void Traxvel_VehicleUpgrade_UpgradeManager::ProcessUpgradeHandling() {
    Raise(handling.Get());
}

}  // namespace Tarmavion
