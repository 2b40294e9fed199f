#include <benchmark/benchmark.h>

#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/warm_up.h"
#include "engine/scene/scenes.h"
#include "game/game.h"
#include "shell/scenes/scene_transition.h"
#include "support/temp_folder.h"

namespace {

using namespace engine;
using namespace Tarmavion;

bool MenuIsUp() {
    return Scenes::Active().Name() == SceneNames::MainMenu &&
           !TarmavionSceneTransition::IsLoading();
}

/// From the start of a game to the first frame of the uncovered menu, at the game's own pace.
struct StartFigures {
    double firstFrame = 0.0, menuBuilt = 0.0, menuUp = 0.0;
    double viewsWhole = 0.0;  ///< once the menu's garage has come in too
    int frames = 0;
    int drawKinds = 0;
};

StartFigures StartOnce(const std::filesystem::path& dataFolder,
                       const std::filesystem::path& shaderCache) {
    constexpr double PatienceSeconds = 30.0;
    SystemClock clock;
    StartFigures figures;
    const double start = clock.RealSeconds();
    Game game(dataFolder, clock, 1);
    Window window({"", 1280, 720, true, {}, shaderCache});
    const Graphics graphics;
    game.Start(SceneNames::Loader);
    while (!MenuIsUp() && clock.RealSeconds() - start < PatienceSeconds) {
        window.WaitForNextFrame();
        game.TheWorld().RunFrame();
        window.Present();
        if (++figures.frames == 1) figures.firstFrame = clock.RealSeconds() - start;
        const bool warming =
            TarmavionSceneTransition::CurrentPhase() == TarmavionSceneTransition::Phase::Activating;
        if (warming && figures.menuBuilt == 0.0) figures.menuBuilt = clock.RealSeconds() - start;
    }
    figures.menuUp = MenuIsUp() ? clock.RealSeconds() - start : 0.0;
    while (figures.menuUp > 0.0 && WarmUp::Running() &&
           clock.RealSeconds() - start < PatienceSeconds) {
        window.WaitForNextFrame();
        game.TheWorld().RunFrame();
        window.Present();
    }
    figures.viewsWhole = clock.RealSeconds() - start;
    figures.drawKinds = graphics.DrawKinds();
    game.TheWorld().Quit();
    return figures;
}

/// From an empty data folder to the first frame of the uncovered menu. With `warm_cache` the
/// driver's shader cache holds what an earlier start compiled; without, it starts empty. The start
/// is cold otherwise only when run alone: other benchmarks fill the caches of meshes and glyphs.
void ColdStart(benchmark::State& state) {
    const bool warmCache = state.range(0) != 0;
    const support::TempFolder cache;
    if (warmCache) {
        const support::TempFolder earlier;
        StartOnce(earlier.Path(), cache.Path());
    }
    for (auto _ : state) {
        const support::TempFolder folder;
        const StartFigures figures = StartOnce(folder.Path(), cache.Path());
        if (figures.menuUp == 0.0) {
            state.SkipWithError("The menu did not come up.");
            break;
        }
        state.SetIterationTime(figures.menuUp);
        state.counters["first_frame_ms"] = figures.firstFrame * 1000.0;
        state.counters["menu_built_ms"] = figures.menuBuilt * 1000.0;
        state.counters["warm_up_ms"] = (figures.menuUp - figures.menuBuilt) * 1000.0;
        state.counters["views_whole_ms"] = figures.viewsWhole * 1000.0;
        state.counters["frames"] = figures.frames;
        state.counters["draw_kinds"] = figures.drawKinds;
    }
}
BENCHMARK(ColdStart)
    ->ArgName("warm_cache")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
