/*
 * Measures two costs of the scene system: a frame with many objects of which few have per-frame
 * work, and the copying of an object tree from a template.
 */
#include "allocations.h"
#include "bench_world.h"
#include "engine/scene/template.h"

using namespace engine;

namespace {

// Overrides nothing, so it stands for components without per-frame work.
class Idle final : public Component {};

class Counter final : public Component {
    void OnFrame() override { ++frames; }
    int frames = 0;
};

void FrameOf10000IdleAnd1000Updating(benchmark::State& state) {
    bench::BenchWorld stage;
    for (int i = 0; i < 10'000; ++i) Object::Create("idle").Add<Idle>();
    for (int i = 0; i < 1'000; ++i) Object::Create("busy").Add<Counter>();
    // Five frames run before the allocation counter starts, which keeps the set-up out of its
    // count.
    stage.Frames(5);
    const bench::AllocationCounter allocations(state);
    for (auto _ : state) stage.Frames();
}
BENCHMARK(FrameOf10000IdleAnd1000Updating)->Unit(benchmark::kMillisecond);

void Instantiate300Objects(benchmark::State& state) {
    bench::BenchWorld stage;
    // One root, 30 limbs and 30 * 9 = 270 leaves, each leaf with a Counter.
    const Template tree("tree", [](Object& root) {
        for (int branch = 0; branch < 30; ++branch) {
            Object& limb = root.AddChild("limb", Axis::Up);
            for (int leaf = 0; leaf < 9; ++leaf) limb.AddChild("leaf", Axis::Right).Add<Counter>();
        }
    });
    for (auto _ : state) {
        Object& copy = tree.Instantiate();
        // Only Instantiate is timed. Destroying the copy and running a frame happen off the clock,
        // so copies do not pile up between iterations.
        state.PauseTiming();
        copy.Destroy();
        stage.Frames();
        state.ResumeTiming();
    }
}
BENCHMARK(Instantiate300Objects)->Unit(benchmark::kMillisecond);

}  // namespace
