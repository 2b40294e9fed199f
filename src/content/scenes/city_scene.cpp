/*
 * Builds the playable city in stages, as a coroutine that yields its progress between them. The
 * streets come first, since the kits added after them read spawn points, places and roads from the
 * CityMap on the city object.
 */
#include "content/scenes/city_scene.h"

#include "content/cars/plate_fittings.h"
#include "content/scenes/career_kit.h"
#include "content/scenes/city_traffic.h"
#include "content/scenes/crush_kit.h"
#include "content/scenes/free_roam_kit.h"
#include "content/scenes/parking_training_kit.h"
#include "content/scenes/walking_kit.h"
#include "content/screens/settings_screen.h"
#include "modes/drag/kit/drag_strip_kit.h"
#include "procedural/city/city.h"
#include "shell/city_map.h"
#include "shell/vehicles/vehicle_spawner.h"
#include "vehicle_sim/core/scene_manager.h"

namespace Tarmavion::Content {

using namespace engine;

SceneBuild BuildCityScene(Object& top) {
    Object& city = top.AddChild("City");
    // The streets fill the first nine tenths of the progress: halfway through them reports 0.45.
    for (SceneBuild build = BuildCity(city); build.Advance();) co_yield build.Progress() * 0.9f;
    co_yield 0.9f;

    const std::vector<Ref<Object>>& spawnPoints = city.Get<CityMap>()->spawnPoints;
    // The map must hold at least one spawn point, as the driving kit is placed two units above the
    // first.
    const Object& first = *spawnPoints.front();
    const DrivingKit kit =
        AddDrivingKit(top, {first.Position() + Axis::Up * 2.0f, first.Rotation()});
    kit.manager.disableUIWhenNoPlayerVehicle = true;
    top.AddChild("Spawner").Add<VehicleSpawner>().spawnPoints = spawnPoints;
    AddWalkingKit(top, kit);
    AddScenePlateManager(top);
    AddPauseMenu(top);
    // The career searches top for a VehicleAccessController and uses the driving kit's camera and
    // HUD switches, so these have to exist by now.
    AddCareerKit(top, *city.Get<CityMap>(), kit);
    AddFreeRoamKit(top, *city.Get<CityMap>());
    co_yield 0.95f;
    AddParkingTrainingKit(top, *city.Get<CityMap>(), kit);
    AddCrushKit(top, *city.Get<CityMap>(), kit);
    AddDragStripKit(top, *city.Get<CityMap>());
    AddCityTraffic(top, *city.Get<CityMap>());
}

}  // namespace Tarmavion::Content
