#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/quality.h"
#include "engine/scene/scenes.h"
#include "game/game.h"
#include "shell/city_map.h"
#include "shell/scenes/scene_names.h"
#include "support/temp_folder.h"
#include "vehicle_sim/traxvel.h"

namespace {

using namespace engine;
using namespace Tarmavion;

/// The real game in an offscreen window, loading the city.
struct Session {
    explicit Session(int quality) {
        game.Start(SceneNames::City);
        Quality::SetLevel(quality);
    }
    ~Session() { game.TheWorld().Quit(); }

    /// Tells how long the frame took, in milliseconds.
    double Frame() {
        const double start = stopwatch.RealSeconds();
        clock.Advance(1.0 / 60.0);
        game.TheWorld().RunFrame();
        window.Present();
        return (stopwatch.RealSeconds() - start) * 1000.0;
    }

    support::TempFolder folder;
    SystemClock stopwatch;
    ManualClock clock;
    Game game{folder.Path(), clock, 1};
    Window window{{"", 1280, 720, true}};
    Graphics graphics;
};

/// Up to the first frame that shows the city, which also uploads meshes and compiles shaders.
void LoadCity(benchmark::State& state) {
    for (auto _ : state) {
        Session session(2);
        double total = 0.0, longest = 0.0, last = 0.0;
        while (Scenes::Active().Name() != SceneNames::City) {
            longest = std::max(longest, last);
            total += last = session.Frame();
        }
        state.SetIterationTime(total / 1000.0);
        state.counters["longest_slice_ms"] = longest;
        state.counters["first_frame_ms"] = last;
    }
}
BENCHMARK(LoadCity)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

/// The player's view from points all over the roads, facing both ways.
void DrawCity(benchmark::State& state) {
    constexpr int SettlingFrames = 4, TimedFrames = 5;
    for (auto _ : state) {
        Session session(state.range(0));
        while (Scenes::Active().Name() != SceneNames::City) session.Frame();
        for (int i = 0; i < SettlingFrames; ++i) session.Frame();

        std::vector<double> times;
        int calls = 0, triangles = 0;
        for (const CityRoad& road : Scenes::Active().Top().Find("City")->Get<CityMap>()->roads) {
            const size_t middle = road.points.size() / 2;
            const Vec3 ends[] = {road.points[middle - 1], road.points[middle]};
            for (int way = 0; way < 2; ++way) {
                const Quat facing = LookRotation(ends[1 - way] - ends[way]);
                Traxvel::ProcessTransport(
                    Lerp(ends[way], ends[1 - way], 0.2f) + facing * Vec3(road.lanes[0], 0.2f, 0),
                    facing);
                for (int i = 0; i < SettlingFrames; ++i) session.Frame();
                double& time = times.emplace_back();
                for (int i = 0; i < TimedFrames; ++i) time += session.Frame() / TimedFrames;
                calls = std::max(calls, session.graphics.DrawCalls());
                triangles = std::max(triangles, session.graphics.Triangles());
            }
        }
        std::ranges::sort(times);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.SetIterationTime(times[times.size() / 2] / 1000.0);
        state.counters["worst_view_ms"] = times.back();
        state.counters["most_draw_calls"] = calls;
        state.counters["most_triangles"] = triangles;
        state.counters["peak_mib"] = usage.ru_maxrss / 1024.0;
    }
}
BENCHMARK(DrawCity)->ArgName("quality")->Arg(0)->Arg(2)->UseManualTime()->Iterations(1)->Unit(
    benchmark::kMillisecond);

}  // namespace
