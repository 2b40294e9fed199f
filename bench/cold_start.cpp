#include <benchmark/benchmark.h>

#include "engine/platform/window.h"
#include "engine/render/graphics.h"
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

/// From an empty data folder to the first frame of the uncovered menu, at the game's own pace.
/// It is cold only when run alone: other benchmarks fill the caches of meshes and glyphs.
void ColdStart(benchmark::State& state) {
    constexpr double PatienceSeconds = 10.0;
    const support::TempFolder folder;
    for (auto _ : state) {
        SystemClock clock;
        const double start = clock.RealSeconds();
        Game game(folder.Path(), clock, 1);
        Window window({"", 1280, 720, true});
        const Graphics graphics;
        game.Start(SceneNames::Loader);
        int frames = 0;
        double firstFrame = 0.0, menuBuilt = 0.0;
        while (!MenuIsUp() && clock.RealSeconds() - start < PatienceSeconds) {
            window.WaitForNextFrame();
            game.TheWorld().RunFrame();
            window.Present();
            if (++frames == 1) firstFrame = clock.RealSeconds() - start;
            const bool warming = TarmavionSceneTransition::CurrentPhase() ==
                                 TarmavionSceneTransition::Phase::Activating;
            if (warming && menuBuilt == 0.0) menuBuilt = clock.RealSeconds() - start;
        }
        const double end = clock.RealSeconds() - start;
        state.SetIterationTime(end);
        state.counters["first_frame_ms"] = firstFrame * 1000.0;
        state.counters["menu_built_ms"] = menuBuilt * 1000.0;
        state.counters["warm_up_ms"] = (end - menuBuilt) * 1000.0;
        state.counters["frames"] = frames;
        state.counters["draw_kinds"] = graphics.DrawKinds();
        if (!MenuIsUp()) state.SkipWithError("The menu did not come up.");
        game.TheWorld().Quit();
    }
}
BENCHMARK(ColdStart)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
