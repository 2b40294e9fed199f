#pragma once

#include <benchmark/benchmark.h>

#include <vector>

#include "allocations.h"
#include "bench_world.h"
#include "circling.h"
#include "content/cars/plate_fittings.h"
#include "content/cars/vehicle_resources.h"
#include "content/shell_resources.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "shell/vehicles/vehicle_roster.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/traxvel.h"

/// What the car benchmarks stand on and how they drive.
namespace bench {

/// The cars' resources and a flat ground to drive on.
inline void AddCarGround() {
    Tarmavion::Content::AddVehicleResources();
    Tarmavion::Content::AddPlateResources();
    engine::Object::Create("Ground").Add<engine::MeshCollider>(GroundMesh());
}

/// The roster's first car, spawned as the player's on that ground.
inline Tarmavion::Traxvel_CarControllerV3& SpawnPlayersCar() {
    AddCarGround();
    Tarmavion::Content::AddShellResources();
    return Tarmavion::Traxvel::ProduceTraxvel(*Tarmavion::TarmavionVehicleRoster::TryGet(0), {}, {},
                                              true, true, true);
}

/// Has the cars circle at their cruising speed, warm up, and measures a frame of them.
inline void MeasureCircling(benchmark::State& state, BenchWorld& stage,
                            const std::vector<Tarmavion::Traxvel_CarControllerV3*>& cars) {
    const auto step = [&] {
        for (Tarmavion::Traxvel_CarControllerV3* car : cars) {
            car->inputs->throttleSignal = engine::Clamp01(CruisingSpeed - car->speed / 3.6f);
            car->inputs->steerSignal = SteerDegrees / car->steerAngle;
        }
        stage.Frames();
    };
    for (int i = 0; i < WarmUpSteps; ++i) step();
    state.counters["km/h"] = cars.front()->speed;
    const AllocationCounter allocations(state);
    for (auto _ : state) step();
}

}  // namespace bench
