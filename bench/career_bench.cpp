#include <benchmark/benchmark.h>

#include "career/director/career_director.h"
#include "career/hud/career_hud.h"
#include "career/record/career_save.h"
#include "engine/core/clock.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "game/game.h"
#include "modes/shared/physics_world_query.h"
#include "shell/scenes/scene_names.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "support/temp_folder.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::Career {

/// Reaches into the director for what the bench times.
class CareerDirectorTestAccess {
public:
    static void Tick(CareerDirector& director) { director.EvaluationTick(); }
    static void SelectOption(CareerDirector& director, int row) { director.SelectOption(row); }
    /// Gives up a parking job, which leaves the career idle.
    static void CancelJob(CareerDirector& director) { director.PauseCareer(); }
    static const std::vector<engine::Ref<CareerLocation>>& Destinations(
        const CareerDirector& director) {
        return director.deliveryLocations;
    }
};

}  // namespace Tarmavion::Career

namespace {

using namespace engine;
using namespace Tarmavion;
using namespace Tarmavion::Career;

/// The city, headless, for a returning player whose career is idle.
struct CityStage {
    static constexpr const char* Idle =
        R"({"introduced":true,"openingCompleted":true,"missionId":"city.first-drive"})";

    explicit CityStage(const char* record = Idle) : game(folder.Path(), clock, 1) {
        Prefs().SetString(CareerSave::PreferenceKey, record);
        game.Start(SceneNames::City);
        while (!CareerDirector::Instance() || !CareerDirector::Instance()->Ready()) Frame();
    }
    ~CityStage() { game.TheWorld().Quit(); }

    double Frame() {
        const double start = stopwatch.RealSeconds();
        clock.Advance(1.0 / 60.0);
        game.TheWorld().RunFrame();
        return (stopwatch.RealSeconds() - start) * 1000.0;
    }

    support::TempFolder folder;
    ManualClock clock;
    SystemClock stopwatch;
    Game game;
};

/// What starting a job works out: a taxi trip among the destinations, and a resting pose for the
/// loan car over every checkpoint.
void PlanCareerJob(benchmark::State& state) {
    CityStage stage;
    CareerDirector& director = *CareerDirector::Instance();
    const auto& places = CareerDirectorTestAccess::Destinations(director);
    const Object& car = TarmavionVehicleRuntime::ActiveVehicle()->Owner();
    for (auto _ : state) {
        CareerTaxiRoute route = CareerTaxiRoute::Plan(places, director.Owner().Position(), 7, {});
        CareerVehiclePlacement placement = MakePlacement(&car);
        Pose pose;
        for (const Ref<CareerLocation>& place : places) {
            const Pose marker = place->Checkpoint()->WorldPose();
            benchmark::DoNotOptimize(placement.TryGetPose(&marker, pose, DefaultRaycastLayers));
        }
        benchmark::DoNotOptimize(route);
    }
}
BENCHMARK(PlanCareerJob)->Unit(benchmark::kMillisecond);

/// Starting a parking job from the garage's panel: the search for a lot where a bay fits, and the
/// bay with its parked cars.
void PlanParkingJob(benchmark::State& state) {
    CityStage stage;
    CareerDirector& director = *CareerDirector::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        director.OpenCareer();
        state.ResumeTiming();
        CareerDirectorTestAccess::SelectOption(director, 1);
        state.PauseTiming();
        if (CareerSave::Read().stepId.empty()) state.SkipWithError("no bay was found");
        CareerDirectorTestAccess::CancelJob(director);
        stage.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(PlanParkingJob)->Unit(benchmark::kMillisecond);

/// One evaluation of a running supply run, on the road to its destination.
void CareerEvaluationTick(benchmark::State& state) {
    CityStage stage(
        R"({"introduced":true,"openingCompleted":true,"missionId":"job.supply-run",)"
        R"("stepId":"drive","deliveryId":"supply.old_town","vehicleChoice":0,"jobsCompleted":1})");
    for (int i = 0; i < 30; ++i) stage.Frame();
    CareerDirector& director = *CareerDirector::Instance();
    for (auto _ : state) CareerDirectorTestAccess::Tick(director);
}
BENCHMARK(CareerEvaluationTick)->Unit(benchmark::kMicrosecond);

/// One evaluation of a parking job with the car just short of its bay: the bay test, the
/// sensors' sweeps and the panel.
void ParkingEvaluationTick(benchmark::State& state) {
    CityStage stage;
    CareerDirector& director = *CareerDirector::Instance();
    director.OpenCareer();
    CareerDirectorTestAccess::SelectOption(director, 1);
    const Object* bay = Scenes::FindObject("Parking job obstacles");
    if (!bay) return state.SkipWithError("no bay was found");
    RigidBody& car = TarmavionVehicleRuntime::ActiveVehicle()->Rigid();
    car.Teleport({bay->TransformPoint({0.0f, 0.6f, -8.0f}), bay->Rotation()});
    for (int i = 0; i < 90; ++i) stage.Frame();
    for (auto _ : state) CareerDirectorTestAccess::Tick(director);
}
BENCHMARK(ParkingEvaluationTick)->Unit(benchmark::kMicrosecond);

/// The frames in which the garage's panel opens and a job starts: a supply run, or a parking job.
void StartCareerJob(benchmark::State& state) {
    for (auto _ : state) {
        CityStage stage;
        CareerDirector& director = *CareerDirector::Instance();
        double longest = 0.0;
        for (int i = 0; i < 10; ++i) longest = std::max(longest, stage.Frame());
        director.OpenCareer();
        longest = std::max(longest, stage.Frame());
        const double start = stage.stopwatch.RealSeconds();
        CareerDirectorTestAccess::SelectOption(director, static_cast<int>(state.range(0)));
        longest =
            std::max(longest, (stage.stopwatch.RealSeconds() - start) * 1000.0 + stage.Frame());
        for (int i = 0; i < 30; ++i) longest = std::max(longest, stage.Frame());
        state.SetIterationTime(longest / 1000.0);
        state.counters["longest_frame_ms"] = longest;
    }
}
BENCHMARK(StartCareerJob)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
