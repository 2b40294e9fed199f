#include "allocations.h"
#include "bench_world.h"
#include "car_stage.h"
#include "circling.h"
#include "content/cars/plate_fittings.h"
#include "content/cars/roster.h"
#include "content/cars/vehicle_resources.h"
#include "content/screens/garage_screen.h"
#include "content/screens/tuning_hub.h"
#include "content/shell_resources.h"
#include "engine/scene/scenes.h"
#include "engine/ui/text/label.h"
#include "player_data/user_data_service.h"
#include "shell/vehicles/vehicle_roster.h"
#include "tuning/hub/tuning_menu.h"
#include "tuning/powertrain/vehicle_performance_tuning.h"
#include "tuning/upgrades/vehicle_upgrade_tuning.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/traxvel.h"

using namespace engine;
using namespace Tarmavion;
using Save = QRX::UserData::UserDataService;

namespace {

QRX::UserData::UserDataVehicleUpgrades Everything() {
    QRX::UserData::UserDataVehicleUpgrades upgrades{.version = 1};
    upgrades.owned.fill(5);
    upgrades.installed.fill(5);
    return upgrades;
}

/// A step and a frame of whole roster cars, stock or with every stage fitted: the stages change
/// figures only, so the cost should be the same.
void UpgradedCompleteCars(benchmark::State& state) {
    bench::BenchWorld stage;
    bench::AddCarGround();
    const TemplatePtr model = Content::RosterCars().front();
    const auto* stock = model->Prototype().Get<Traxvel_CarControllerV3>();
    std::vector<Traxvel_CarControllerV3*> cars;
    for (int i = 0; i < 16; ++i) {
        cars.push_back(&Traxvel::ProduceTraxvel(*model, bench::StartOf(i), {}, false, true, true));
        cars.back()->ProcessOverrideInputs(std::make_shared<Traxvel_Inputs>());
        auto upgrades = Everything();
        if (state.range(0)) VehicleUpgradeTuning::Apply(cars.back(), stock, upgrades, {});
    }
    bench::MeasureCircling(state, stage, cars);
}
BENCHMARK(UpgradedCompleteCars)->ArgName("upgraded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// What a player's car costs, once spawned, to be given its saved stages and gearbox.
void ApplySavedTuningAtSpawn(benchmark::State& state) {
    bench::BenchWorld stage;
    Traxvel_CarControllerV3& car = bench::SpawnPlayersCar();
    auto& tuning = Save::GetOrCreateVehicleProfile("vehicle_0").tuning;
    tuning.upgrades = Everything();
    tuning.powertrain = VehiclePerformanceTuning::Capture(car);
    tuning.powertrain.hasTransmission = true;
    tuning.powertrain.finalDrive *= 0.9f;
    stage.Frames();
    for (auto _ : state) VehiclePerformanceTuning::ApplySaved(&car);
}
BENCHMARK(ApplySavedTuningAtSpawn)->Unit(benchmark::kMillisecond);

/// From a tap on the performance card to its page laid out: the car bound, the shop and the
/// chart filled in.
void OpenTheShop(benchmark::State& state) {
    bench::BenchWorld stage;
    Content::RegisterTextSprites();
    bench::SpawnPlayersCar();
    const auto screen = Content::MakeCanvas(Object::Create("Screen"));
    Garage::GaragePanel& garage = Content::AddGarageScreen(screen);
    Garage::TuningMenu& menu = Content::AddTuningScreen(screen, garage);
    menu.Owner().SetActive(true);
    stage.Frames(3);
    const auto first = std::chrono::steady_clock::now();
    menu.Open(0);
    stage.Frames();
    state.counters["first_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
    // Shows that the page found its car: the shop's stage cards are priced.
    const auto* price = Scenes::FindObject("Stage 1/Price")->Get<ui::Label>();
    state.counters["priced"] = !price->Text().empty();
    menu.ShowCategories();
    stage.Frames();
    for (auto _ : state) {
        menu.Open(0);
        stage.Frames();
        state.PauseTiming();
        menu.ShowCategories();
        stage.Frames();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenTheShop)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
