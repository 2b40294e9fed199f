#include "tuning/customization/vehicle_customization_data_adapter.h"

#include "engine/scene/per_run.h"
#include "tuning/powertrain/vehicle_performance_tuning.h"
#include "vehicle_sim/car/car_controller.h"

using namespace engine;
using Tarmavion::Traxvel_CarControllerV3;

namespace QRX::UserData {
namespace {

struct SpawnHook {
    Subscription subscription;
};

}  // namespace

void VehicleCustomizationDataAdapter::RegisterAutomaticPhysicsLoad() {
    PerRun<SpawnHook>().subscription =
        Traxvel_CarControllerV3::OnTraxvelPlayerSpawned.Subscribe(&ApplySavedPhysicsOnSpawn);
}

void VehicleCustomizationDataAdapter::ApplySavedPhysicsOnSpawn(Traxvel_CarControllerV3& vehicle) {
    if (vehicle.externalController) return;
    Tarmavion::VehiclePerformanceTuning::ApplySaved(&vehicle);
}

}  // namespace QRX::UserData
