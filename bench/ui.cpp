/*
 * Measures one crowded screen in two ways: the work of laying it out and batching it, and the time
 * to show it in an offscreen window. Both benchmarks advance a BenchWorld frame by frame; the
 * first then collects overlay batches without a window, while the second presents to one.
 */
#include <benchmark/benchmark.h>

#include "allocations.h"
#include "bench_world.h"
#include "content/dev/engine_gallery.h"
#include "content/screens/widgets.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/overlay.h"
#include "engine/scene/scenes.h"

using namespace engine;

namespace {

void BuildScreen() {
    Tarmavion::Content::RegisterTextSprites();
    Tarmavion::Content::BuildGalleryWidgets(Object::Create("Gallery"));
    InputFeed::MoveMouse({900, 400});
}

/// Hit testing, layout and merging of a crowded screen, still or with one label changing.
void UiFrame(benchmark::State& state) {
    bench::BenchWorld run;
    BuildScreen();
    ui::Label& label = *Scenes::FindObject("Status")->Get<ui::Label>();
    std::vector<OverlayBatch> batches;
    bool odd = false;
    const auto frame = [&] {
        // The flag flips on each call, so the text differs from the one set a frame earlier: 128,
        // 129, 128.
        if (state.range(0)) label.SetText((odd = !odd) ? "128 km/h" : "129 km/h");
        run.Frames();
        // Clearing keeps the vector's capacity, so later frames can refill it without growing it.
        batches.clear();
        Overlay::Collect().Raise(batches);
    };
    // These unmeasured frames let first-time work and buffer growth pass before allocations are
    // counted.
    for (int i = 0; i < 20; ++i) frame();

    const bench::AllocationCounter allocations(state);
    for (auto _ : state) frame();
    state.counters["draw_calls"] = batches.size();
}
BENCHMARK(UiFrame)->ArgName("changing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// The pixels of the same screen, against an empty one.
void UiDraw(benchmark::State& state) {
    bench::BenchWorld run;
    Window window({.offscreen = true});
    Graphics graphics;
    if (state.range(0)) BuildScreen();
    graphics.ReadScreen();
    for (auto _ : state) {
        run.Frames();
        window.Present();
    }
}
BENCHMARK(UiDraw)->ArgName("shown")->Arg(0)->Arg(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
