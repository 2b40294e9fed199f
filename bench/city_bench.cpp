#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <functional>

#include "engine/render/camera.h"
#include "engine/render/detail_switch.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/occlusion_buffer.h"
#include "engine/render/quality.h"
#include "engine/render/render_scene.h"
#include "engine/scene/scenes.h"
#include "game_stage.h"
#include "shell/city_map.h"
#include "shell/scenes/scene_names.h"
#include "shell/scenes/scene_transition.h"
#include "thread_clock.h"
#include "vehicle_sim/ai/traffic.h"
#include "vehicle_sim/traxvel.h"

namespace {

using namespace engine;
using namespace Tarmavion;

constexpr int SettlingFrames = 4;
constexpr int UncoveredFrames = 30;

using Stage = bench::GameStage;

/// The most draws and triangles of each part of the frame over all views, the median draws, and
/// its mean time in one more frame of each view that waits for the device after each part.
struct PassRecord {
    static constexpr const char* Names[RenderPassCount] = {"shadow", "solid", "transparent", "post",
                                                           "hud"};
    PassFigures most[RenderPassCount];
    std::vector<int> draws[RenderPassCount];
    double milliseconds[RenderPassCount] = {};
    int views = 0;

    void Count(const Graphics& graphics) {
        for (int pass = 0; pass < RenderPassCount; ++pass) {
            const PassFigures figures = graphics.Figures(RenderPass(pass));
            most[pass].drawCalls = std::max(most[pass].drawCalls, figures.drawCalls);
            most[pass].triangles = std::max(most[pass].triangles, figures.triangles);
            draws[pass].push_back(figures.drawCalls);
        }
    }

    void Time(Stage& stage) {
        stage.graphics.MeasurePasses(true);
        stage.Frame();
        stage.graphics.MeasurePasses(false);
        for (int pass = 0; pass < RenderPassCount; ++pass) {
            milliseconds[pass] += stage.graphics.Figures(RenderPass(pass)).milliseconds;
        }
        ++views;
    }

    void Report(benchmark::State& state) const {
        for (int pass = 0; pass < RenderPassCount; ++pass) {
            const std::string name = Names[pass];
            std::vector<int> sorted = draws[pass];
            std::ranges::sort(sorted);
            state.counters[name + "_draws"] = most[pass].drawCalls;
            state.counters[name + "_median_draws"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
            state.counters[name + "_triangles"] = most[pass].triangles;
            state.counters[name + "_ms"] = milliseconds[pass] / std::max(views, 1);
        }
    }
};

/// From the menu until the loading screen is gone. The first frame that shows the city is counted
/// apart, since it uploads the meshes and has the driver compile the shaders.
void LoadCity(benchmark::State& state) {
    for (auto _ : state) {
        SystemClock clock;
        Stage stage(clock, SceneNames::MainMenu, 2);
        for (int i = 0; i < SettlingFrames; ++i) stage.Frame();
        TarmavionSceneTransition::Load(SceneNames::City);
        double total = 0.0, longest[2] = {};
        while (TarmavionSceneTransition::IsLoading()) {
            const double time = stage.Frame();
            double& record = longest[Scenes::Active().Name() == SceneNames::City];
            record = std::max(record, time);
            total += time;
        }
        // The frames that the player sees first, once the screen is gone.
        double uncovered = 0.0;
        for (int i = 0; i < UncoveredFrames; ++i) uncovered = std::max(uncovered, stage.Frame());
        state.SetIterationTime(total / 1000.0);
        state.counters["longest_building_ms"] = longest[0];
        state.counters["first_frame_ms"] = longest[1];
        state.counters["longest_uncovered_ms"] = uncovered;
    }
}
BENCHMARK(LoadCity)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

/// Places the player's car on each road, facing each way, and calls `view` once it has settled.
void ForEachRoadView(const std::function<void()>& view) {
    for (const CityRoad& road : Scenes::Active().Top().Find("City")->Get<CityMap>()->roads) {
        const size_t middle = road.points.size() / 2;
        const Vec3 ends[] = {road.points[middle - 1], road.points[middle]};
        for (int way = 0; way < 2; ++way) {
            const Quat facing = LookRotation(ends[1 - way] - ends[way]);
            Traxvel::ProcessTransport(
                Lerp(ends[way], ends[1 - way], 0.2f) + facing * Vec3(road.lanes[0], 0.2f, 0),
                facing);
            view();
        }
    }
}

bool fullDetail = false;  ///< draws everything at its finest level, to compare

/// The player's view from points all over the roads, facing both ways. The second argument turns
/// the culling of what nearer buildings hide on or off.
void DrawCity(benchmark::State& state) {
    constexpr int TimedFrames = 5;
    for (auto _ : state) {
        ManualClock clock;
        Stage stage(clock, SceneNames::City, state.range(0));
        RenderScene::Current().occlusionCulling = state.range(1) != 0;
        DetailSwitch::SetEnabled(!fullDetail);
        const auto frames = [&](int count) {
            double total = 0.0;
            for (int i = 0; i < count; ++i) {
                clock.Advance(1.0 / 60.0);
                total += stage.Frame();
            }
            return total / count;
        };
        frames(SettlingFrames);

        std::vector<double> times;
        int calls = 0, triangles = 0;
        std::vector<int> allCalls, allTriangles;
        std::vector<int> keptLayers;
        PassRecord passes;
        ForEachRoadView([&] {
            frames(SettlingFrames);
            times.push_back(frames(TimedFrames));
            calls = std::max(calls, stage.graphics.DrawCalls());
            triangles = std::max(triangles, stage.graphics.Triangles());
            allCalls.push_back(stage.graphics.DrawCalls());
            allTriangles.push_back(stage.graphics.Triangles());
            keptLayers.push_back(stage.graphics.KeptOverlayLayers());
            passes.Count(stage.graphics);
            passes.Time(stage);
        });
        std::ranges::sort(times);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.SetIterationTime(times[times.size() / 2] / 1000.0);
        state.counters["worst_view_ms"] = times.back();
        state.counters["most_draw_calls"] = calls;
        state.counters["most_triangles"] = triangles;
        std::ranges::sort(allCalls);
        std::ranges::sort(allTriangles);
        state.counters["median_draw_calls"] = allCalls[allCalls.size() / 2];
        state.counters["median_triangles"] = allTriangles[allTriangles.size() / 2];
        state.counters["peak_mib"] = usage.ru_maxrss / 1024.0;
        std::ranges::sort(keptLayers);
        state.counters["median_kept_hud_layers"] = keptLayers[keptLayers.size() / 2];
        passes.Report(state);
    }
}
BENCHMARK(DrawCity)
    ->ArgNames({"quality", "culling"})
    ->Args({0, 1})
    ->Args({2, 1})
    ->Args({0, 0})
    ->Args({2, 0})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void DrawCityAtFullDetail(benchmark::State& state) {
    fullDetail = true;
    DrawCity(state);
    fullDetail = false;
}
BENCHMARK(DrawCityAtFullDetail)
    ->ArgNames({"quality", "culling"})
    ->Args({0, 1})
    ->Args({2, 1})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// What the processor spends on culling the main camera's view from the same points as
/// `DrawCity`: drawing the occluders, and sorting the scene into calls with and without them. It is
/// the thread's own time, which a busy machine leaves alone.
void CullCity(benchmark::State& state) {
    constexpr int Repeats = 20;
    for (auto _ : state) {
        ManualClock clock;
        Stage stage(clock, SceneNames::City, 0);
        OcclusionBuffer occlusion;
        DrawList list;
        double drawing = 0.0, sorting = 0.0, sortingAll = 0.0;
        int views = 0;
        const auto time = [&](const auto& work) {
            const double start = bench::ThreadMilliseconds();
            for (int i = 0; i < Repeats; ++i) work();
            return (bench::ThreadMilliseconds() - start) * 1e3 / Repeats;
        };
        ForEachRoadView([&] {
            for (int i = 0; i < SettlingFrames; ++i) {
                clock.Advance(1.0 / 60.0);
                stage.Frame();
            }
            const Camera& camera = *Camera::Main();
            const RenderScene& scene = RenderScene::Current();
            const Mat4 worldToClip = camera.Projection() * camera.WorldToCamera();
            const Vec3 eye = camera.Owner().Position();
            DrawView view{camera, Frustum(worldToClip), eye, Quality::Current().drawDistanceScale};
            drawing += time([&] {
                occlusion.Begin(worldToClip, eye, camera.Aspect(), camera.nearClip);
                occlusion.AddOccluders(scene.occluders, view.frustum, camera.cullingMask);
            });
            sortingAll += time([&] { list.Build(scene.Renderers(), view); });
            view.occlusion = &occlusion;
            view.cullPieces = true;
            sorting += time([&] { list.Build(scene.Renderers(), view); });
            ++views;
        });
        state.SetIterationTime((drawing + sorting) / views / 1e6);
        state.counters["occluders_us"] = drawing / views;
        state.counters["sort_culled_us"] = sorting / views;
        state.counters["sort_unculled_us"] = sortingAll / views;
    }
}
BENCHMARK(CullCity)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

/// The main thread's processor time for a frame of the city at the spawn point, with the street
/// traffic all asleep (0), as far as the camera keeps it awake (1), and all awake (2).
void CityTraffic(benchmark::State& state) {
    constexpr int SettlingFrames = 120, TimedFrames = 600;
    for (auto _ : state) {
        ManualClock clock;
        Stage stage(clock, SceneNames::City, 0);
        auto& warden = *Scenes::Find<TrafficWarden>();
        if (state.range(0) != 1) {
            const float reach = state.range(0) == 0 ? 0.0f : Infinity;
            warden.sleepDistance = warden.wakeDistance = reach;
        }
        for (int i = 0; i < SettlingFrames; ++i) {
            clock.Advance(1.0 / 60.0);
            stage.Frame();
        }
        const double start = bench::ThreadMilliseconds();
        double awake = 0.0;
        for (int i = 0; i < TimedFrames; ++i) {
            clock.Advance(1.0 / 60.0);
            stage.Frame();
            awake += warden.Awake();
        }
        const double perFrame = (bench::ThreadMilliseconds() - start) / TimedFrames;
        state.SetIterationTime(perFrame / 1000.0);
        state.counters["thread_ms"] = perFrame;
        state.counters["cars"] = static_cast<double>(warden.cars.size());
        state.counters["mean_awake"] = awake / TimedFrames;
    }
}
BENCHMARK(CityTraffic)
    ->ArgName("awake")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
