#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "game_stage.h"
#include "modes/crush/crush_breakable.h"
#include "modes/crush/crush_level.h"
#include "modes/crush/crush_level_catalog.h"
#include "modes/crush/crush_mode.h"
#include "modes/crush/crush_ragdoll.h"
#include "shell/scenes/scene_names.h"
#include "thread_clock.h"
#include "vehicle_sim/car/car_controller.h"

namespace {

using namespace engine;
using namespace Tarmavion;

/// Game seconds of every structure of the last level falling at once.
constexpr int FallingFrames = 150;
/// Frames of the same level before anything is touched.
constexpr int StandingFrames = 60;

/// The last destruction level running in the city at `quality`, all before it cleared.
struct CrushStage {
    explicit CrushStage(int quality) : stage(clock, SceneNames::MainMenu, quality) {
        for (int i = 0; i < 7; ++i)
            Prefs().SetInt(std::string(CrushLevelCatalog::RatingKey) + std::to_string(i), 1);
        CrushMode::Launch(7);
        while (!Running()) Frame();
        for (int i = 0; i < 60; ++i) Frame();
    }

    static CrushMode* Mode() { return Scenes::Find<CrushMode>(); }
    static bool Running() {
        const CrushMode* mode = Mode();
        return mode && mode->CurrentPhase() == CrushMode::Phase::Running && mode->Level();
    }
    double Frame() {
        clock.Advance(1.0 / 60.0);
        return stage.Frame();
    }

    /// Lets every structure and mannequin go as if the car had touched each at once.
    static void ReleaseEverything() {
        CrushLevel& level = *Mode()->Level();
        const RigidBody& car = Mode()->Car()->Rigid();
        const auto release = [&](CrushTarget& target) {
            if (!target.impactColliders.empty()) target.Impact(*target.impactColliders[0], car);
        };
        for (const auto& structure : level.structures) release(*structure);
        for (const auto& mannequin : level.mannequins) release(*mannequin);
    }

    ManualClock clock;
    bench::GameStage stage;
};

/// Every structure of the busiest level falling at once: the physics steps (the cars' and the
/// targets' own work, the solver and the contact events) and the whole frames that show them.
void CrushEverythingFalling(benchmark::State& state) {
    for (auto _ : state) {
        CrushStage crush(static_cast<int>(state.range(0)));
        SystemClock stopwatch;
        double stepStart = 0.0, stepCpuStart = 0.0;
        std::vector<double> steps, stepsCpu, frames;
        Subscription before = World::Current().On(Phase::BeforeStep).Subscribe([&] {
            stepStart = stopwatch.RealSeconds();
            stepCpuStart = bench::ThreadMilliseconds();
        });
        Subscription after = World::Current().On(Phase::AfterStep).Subscribe([&] {
            steps.push_back((stopwatch.RealSeconds() - stepStart) * 1000.0);
            stepsCpu.push_back(bench::ThreadMilliseconds() - stepCpuStart);
        });
        // The same view before anything falls: what the city and the standing course cost alone.
        std::vector<double> standing;
        for (int i = 0; i < StandingFrames; ++i) standing.push_back(crush.Frame());
        steps.clear();
        stepsCpu.clear();
        CrushStage::ReleaseEverything();
        int calls = 0;
        for (int i = 0; i < FallingFrames; ++i) {
            frames.push_back(crush.Frame());
            calls = std::max(calls, crush.stage.graphics.DrawCalls());
        }
        // The first step has every piece meet its neighbours as a solid at once.
        state.counters["release_step_ms"] = steps.front();
        state.counters["release_step_cpu_ms"] = stepsCpu.front();
        std::ranges::sort(standing);
        std::ranges::sort(steps);
        std::ranges::sort(stepsCpu);
        std::ranges::sort(frames);
        double total = 0.0;
        for (const double frame : frames) total += frame;
        state.SetIterationTime(steps[steps.size() / 2] / 1000.0);
        state.counters["step_median_ms"] = steps[steps.size() / 2];
        state.counters["step_p95_ms"] = steps[steps.size() * 95 / 100];
        state.counters["step_worst_ms"] = steps.back();
        // What the steps themselves cost, with the time other work took the processor left out.
        state.counters["step_cpu_median_ms"] = stepsCpu[stepsCpu.size() / 2];
        state.counters["step_cpu_worst_ms"] = stepsCpu.back();
        state.counters["frame_median_ms"] = frames[frames.size() / 2];
        state.counters["fps"] = 1000.0 * static_cast<double>(frames.size()) / total;
        state.counters["standing_frame_median_ms"] = standing[standing.size() / 2];
        state.counters["draw_calls_most"] = calls;
    }
}
BENCHMARK(CrushEverythingFalling)
    ->ArgName("quality")
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// Restarting the busiest level: the copy of its course and car, and the frames that first show
/// them.
void CrushLoadLevel(benchmark::State& state) {
    for (auto _ : state) {
        CrushStage crush(0);
        SystemClock stopwatch;
        double worst = 0.0, longestRestart = 0.0, longestCourse = 0.0, longestAfter = 0.0;
        const TemplatePtr& course = CrushStage::Mode()->catalog->Item(7);
        for (int round = 0; round < 3; ++round) {
            double start = stopwatch.RealSeconds();
            course->Instantiate(&CrushStage::Mode()->Owner()).Destroy();
            longestCourse = std::max(longestCourse, (stopwatch.RealSeconds() - start) * 1000.0);
            crush.Frame();
            start = stopwatch.RealSeconds();
            CrushStage::Mode()->Retry();
            const double restart = (stopwatch.RealSeconds() - start) * 1000.0;
            const double first = crush.Frame();
            longestRestart = std::max(longestRestart, restart);
            worst = std::max(worst, restart + first);
            for (int i = 0; i < 30; ++i) longestAfter = std::max(longestAfter, crush.Frame());
        }
        state.SetIterationTime(worst / 1000.0);
        state.counters["longest_frame_ms"] = worst;
        state.counters["restart_ms"] = longestRestart;
        state.counters["course_copy_ms"] = longestCourse;
        state.counters["later_frames_ms"] = longestAfter;
    }
}
BENCHMARK(CrushLoadLevel)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
