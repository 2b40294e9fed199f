/*
 * Times whole cars built from one of two models. Each registration passes a factory function to
 * the same body, which lays the ground, spawns the cars from a single template and hands them to
 * MeasureCircling with the benchmark state.
 */
#include "allocations.h"
#include "bench_world.h"
#include "car_stage.h"
#include "circling.h"
#include "content/cars/plain_car.h"
#include "content/cars/plate_fittings.h"
#include "content/cars/roster.h"
#include "content/cars/vehicle_resources.h"
#include "vehicle_sim/traxvel.h"

using namespace engine;
using namespace Tarmavion;

namespace {

TemplatePtr PlainCar() {
    return Content::PlainCar();
}

TemplatePtr FirstRosterCar() {
    return Content::RosterCars().front();
}

/// A step and a frame of whole cars, with their sounds, lamps and effects but no drawing.
/// Its yardstick is CarsOnBulletsStockVehicle.
void CompleteCars(benchmark::State& state, TemplatePtr (*makeModel)()) {
    bench::BenchWorld stage;
    bench::AddCarGround();
    const TemplatePtr model = makeModel();
    std::vector<Traxvel_CarControllerV3*> cars;
    // The count is the benchmark's argument, 16 in both registrations, and the index also picks
    // the car's starting place.
    for (int i = 0; i < state.range(0); ++i) {
        cars.push_back(&Traxvel::ProduceTraxvel(*model, bench::StartOf(i), {}, false, true, true));
        // Each car gets an inputs object of its own, so none is shared between cars.
        cars.back()->ProcessOverrideInputs(std::make_shared<Traxvel_Inputs>());
    }

    bench::MeasureCircling(state, stage, cars);
}
BENCHMARK_CAPTURE(CompleteCars, Plain, PlainCar)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CompleteCars, Roster, FirstRosterCar)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
