/*
 * Restores a car's saved picks and hands them to the managers found among its child objects.
 * Enabling first loads the loadout through the data adapter and then initializes each manager that
 * is present. The loadout is the shared state: managers read their picks from it, and code that
 * changes a pick writes it there before calling SaveLoadout.
 */
#include "tuning/customization/kit/traxvel_customization_applier.h"

#include "tuning/customization/kit/vehicle_upgrade_grades.h"
#include "tuning/customization/kit/vehicle_upgrade_parts.h"
#include "tuning/customization/vehicle_customization_data_adapter.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;
using Adapter = QRX::UserData::VehicleCustomizationDataAdapter;

void Traxvel_CustomizationApplier::OnCreate() {
    // An empty name falls back to the object's own name, so differently named cars get different
    // names here.
    if (saveFileName.empty()) saveFileName = Owner().Name();
}

void Traxvel_CustomizationApplier::OnEnable() {
    // The load must come before the managers, since the upgrade manager takes its grades from the
    // loadout. With loading switched off they work from whatever the loadout already holds.
    if (autoLoadLoadout) LoadLoadout();
    if (auto* paint = PaintManager()) paint->Initialize();
    if (auto* wheels = WheelManager()) wheels->Initialize();
    if (auto* upgrades = UpgradeManager()) upgrades->Initialize();
    if (auto* spoilers = SpoilerManager()) spoilers->Initialize();
    if (auto* sirens = SirenManager()) sirens->Initialize();
}

void Traxvel_CustomizationApplier::LoadLoadout() {
    loadout = Adapter::LoadLoadout(this);
}

void Traxvel_CustomizationApplier::SaveLoadout() {
    Adapter::SaveLoadout(this);
}

// Fills the reference on first use, which is why the caches are mutable and the getters const.
// Callers must expect null when the car has no such part.
template <class T>
T* Traxvel_CustomizationApplier::Cached(Ref<T>& cache) const {
    // A miss searches again next time: the part may be enabled later.
    if (!cache) {
        if (T* found = Owner().GetInChildren<T>()) cache = *found;
    }
    return cache.Get();
}

Traxvel_CarControllerV3* Traxvel_CustomizationApplier::CarController() const {
    return Cached(_carCtrl);
}
Traxvel_VehicleUpgrade_PaintManager* Traxvel_CustomizationApplier::PaintManager() const {
    return Cached(_paintHandler);
}
Traxvel_VehicleUpgrade_WheelManager* Traxvel_CustomizationApplier::WheelManager() const {
    return Cached(_wheelHandler);
}
Traxvel_VehicleUpgrade_UpgradeManager* Traxvel_CustomizationApplier::UpgradeManager() const {
    return Cached(_upgradeHandler);
}
Traxvel_VehicleUpgrade_SpoilerManager* Traxvel_CustomizationApplier::SpoilerManager() const {
    return Cached(_spoilerHandler);
}
Traxvel_VehicleUpgrade_SirenManager* Traxvel_CustomizationApplier::SirenManager() const {
    return Cached(_sirenHandler);
}

}  // namespace Tarmavion
