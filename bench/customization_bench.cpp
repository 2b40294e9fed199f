#include <benchmark/benchmark.h>

#include "bench_world.h"
#include "car_stage.h"
#include "circling.h"
#include "content/cars/plate_fittings.h"
#include "content/cars/vehicle_resources.h"
#include "content/shell_resources.h"
#include "player_data/user_data_service.h"
#include "shell/vehicles/vehicle_roster.h"
#include "tuning/customization/vehicle_customization_data_adapter.h"
#include "tuning/powertrain/vehicle_performance_tuning.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/traxvel.h"

using namespace engine;
using namespace Tarmavion;
using Save = QRX::UserData::UserDataService;
using Adapter = QRX::UserData::VehicleCustomizationDataAdapter;

namespace {

/// All that a player's car is given when it spawns with a full save: its suspension and handling,
/// then its stages and gearbox, then its registration.
void SpawnHandlerWithEverythingSaved(benchmark::State& state) {
    bench::BenchWorld stage;
    Traxvel_CarControllerV3& car = bench::SpawnPlayersCar();
    auto& tuning = Save::GetOrCreateVehicleProfile("vehicle_0").tuning;
    tuning.upgrades.version = 1;
    tuning.upgrades.owned.fill(5);
    tuning.upgrades.installed.fill(5);
    tuning.powertrain = VehiclePerformanceTuning::Capture(car);
    tuning.powertrain.hasTransmission = true;
    QRX::UserData::UserDataPhysicsTuning physics = Adapter::CapturePhysics(car);
    physics.rearWheelOffset = 0.05f;
    physics.steeringAngle = 45.0f;
    Save::SetPhysicsTuning("vehicle_0", physics);
    Adapter::RegisterAutomaticPhysicsLoad();
    stage.Frames();
    for (auto _ : state) Traxvel_CarControllerV3::OnTraxvelPlayerSpawned.Raise(car);
}
BENCHMARK(SpawnHandlerWithEverythingSaved)->Unit(benchmark::kMillisecond);

}  // namespace
