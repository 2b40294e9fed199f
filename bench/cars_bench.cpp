/*
 * Times the making of each roster car: copying it from its template, and modelling its bodywork
 * from its sheet. The copying benchmark also reports, from the prototype, how many triangles and
 * mesh slots are drawn at 5 and 50 metres.
 */
#include <benchmark/benchmark.h>

#include "bench_world.h"
#include "content/cars/plate_fittings.h"
#include "content/cars/roster.h"
#include "content/cars/vehicle_resources.h"
#include "engine/core/sheet.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "procedural/cars/body/bodywork.h"

using namespace engine;
using namespace Tarmavion::Content;

namespace {

/// Counts what is drawn of a car from so many metres away, before any calls are shared.
void CountDrawn(benchmark::State& state, const Object& car, int metres) {
    double triangles = 0, slots = 0;
    for (const MeshRenderer* renderer : car.GetAllInChildren<MeshRenderer>()) {
        if (renderer->shadowCasting == ShadowCasting::ShadowsOnly) continue;
        // Both ends count: a renderer whose range stops at 50 is still in at 50 metres, and so is
        // one that starts there.
        if (metres < renderer->minDrawDistance || metres > renderer->maxDrawDistance) continue;
        triangles += renderer->mesh->TriangleCount();
        slots += renderer->mesh->SubMeshes().size();
    }
    state.counters["triangles at " + std::to_string(metres)] = triangles;
    state.counters["slots at " + std::to_string(metres)] = slots;
}

void InstantiateRosterCar(benchmark::State& state) {
    bench::BenchWorld stage;
    AddVehicleResources();
    AddPlateResources();
    // The index runs from 0 to 5 unchecked, so the roster must hold at least six cars.
    const TemplatePtr car = RosterCars()[state.range(0)];
    for (const int metres : {5, 50}) CountDrawn(state, car->Prototype(), metres);
    for (auto _ : state) {
        Object& copy = car->Instantiate();
        // Destroying the copy and running a frame go untimed, leaving only Instantiate in the
        // figure.
        state.PauseTiming();
        copy.Destroy();
        stage.Frames();
        state.ResumeTiming();
    }
}
BENCHMARK(InstantiateRosterCar)->DenseRange(0, 5)->Iterations(30)->Unit(benchmark::kMillisecond);

void ModelBodywork(benchmark::State& state) {
    // Loaded once outside the loop, so only MakeBodywork is timed.
    const auto sheet = Sheet::Load(RosterSheets()[state.range(0)]).As<CarSheet>();
    for (auto _ : state) benchmark::DoNotOptimize(MakeBodywork(sheet));
}
BENCHMARK(ModelBodywork)->DenseRange(0, 5)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
