#include "content/free_roam/free_roam_kit.h"

#include <string>

#include "engine/scene/object.h"
#include "modes/free_roam/free_roam_director.h"
#include "modes/free_roam/free_roam_landmark.h"
#include "shell/city_map.h"
#include "vehicle_views/on_foot/access_controller.h"

namespace Tarmavion::Content {

using namespace engine;
using FreeRoam::FreeRoamDirector;
using FreeRoam::FreeRoamLandmark;

namespace {

/// The sights worth a detour, each a place of the city plan of the same id.
constexpr const char* LandmarkIds[] = {"drag_arena",   "forest_fork", "pit",      "monument",
                                       "east_highway", "park",        "cathedral"};

void AddLandmarks(FreeRoamDirector& director, Object& root, const CityMap& map) {
    for (const char* id : LandmarkIds) {
        const CityPlace* place = map.FindPlace(id);
        if (!place) continue;
        Object& object = root.AddChild(std::string("Landmark ") + id, place->pose.position);
        auto& landmark = object.Add<FreeRoamLandmark>();
        landmark.id = id;
        landmark.titleKey = std::string("freeroam.landmark.") + id;
        director.landmarks.emplace_back(landmark);
    }
}

}  // namespace

void AddFreeRoamKit(Object& top, const CityMap& map) {
    Object& root = top.AddChild("Free Roam");
    root.AddWith<FreeRoamDirector>([&](FreeRoamDirector& director) {
        director.vehicleAccess = top.GetInChildren<VehicleAccessController>(Inactive::Include);
        AddLandmarks(director, root, map);
    });
}

}  // namespace Tarmavion::Content
