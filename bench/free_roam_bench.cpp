#include <benchmark/benchmark.h>

#include "career/director/career_director.h"
#include "career/record/career_save.h"
#include "engine/core/clock.h"
#include "engine/core/sheet.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/game.h"
#include "modes/free_roam/free_roam_director.h"
#include "procedural/city/city.h"
#include "procedural/city/map_picture.h"
#include "shell/scenes/scene_names.h"
#include "support/temp_folder.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion::FreeRoam {

/// Reaches into the director for the step the bench times.
class FreeRoamDirectorTestAccess {
public:
    static void Step(FreeRoamDirector& director, double now) { director.Step(now); }
};

}  // namespace Tarmavion::FreeRoam

namespace {

using namespace engine;
using namespace Tarmavion;

/// One evaluation of free roam with the player driving in the city: the challenges' markers
/// and beacons, the landmarks and the crate's timer.
void FreeRoamTick(benchmark::State& state) {
    support::TempFolder folder;
    ManualClock clock;
    Game game(folder.Path(), clock, 1);
    Prefs().SetString(
        Career::CareerSave::PreferenceKey,
        R"({"introduced":true,"openingCompleted":true,"missionId":"city.first-drive"})");
    game.Start(SceneNames::City);
    const auto frame = [&] {
        clock.Advance(1.0 / 60.0);
        game.TheWorld().RunFrame();
    };
    while (!Career::CareerDirector::Instance() || !Career::CareerDirector::Instance()->Ready())
        frame();
    VehicleAccessController::Instance()->StartDriving();
    for (int i = 0; i < 60; ++i) frame();
    FreeRoam::FreeRoamDirector& director = *FreeRoam::FreeRoamDirector::Instance();
    for (auto _ : state) FreeRoam::FreeRoamDirectorTestAccess::Step(director, Time::Now());
    game.TheWorld().Quit();
}
BENCHMARK(FreeRoamTick)->Unit(benchmark::kMicrosecond);

/// Baking the city's map picture, which the last step of loading the city does in one frame.
void CityMapPicture(benchmark::State& state) {
    const auto plan = Sheet::Load(Content::CityPlanSheet).As<Content::City::Plan>();
    const Content::City::Layout layout(plan);
    for (auto _ : state) benchmark::DoNotOptimize(Content::City::DrawMap(layout));
}
BENCHMARK(CityMapPicture)->Unit(benchmark::kMillisecond);

}  // namespace
