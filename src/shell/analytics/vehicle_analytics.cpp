/*
 * Records car selections and plays as analytics events through a queue kept per run. Both paths
 * look the car up in the roster and record nothing for an index it does not have; plays are also
 * checked against the last one recorded.
 */
#include "shell/analytics/vehicle_analytics.h"

#include "engine/scene/scenes.h"
#include "player_data/user_data_service.h"
#include "shell/analytics/analytics_bootstrap.h"
#include "shell/scenes/scene_names.h"
#include "shell/vehicles/spawn_hooks.h"
#include "shell/vehicles/vehicle_roster.h"

namespace Tarmavion {

using namespace engine;

namespace {

struct VehicleEvents {
    AnalyticsQueue queue;
    std::uint64_t lastScene = 0;  ///< the load in which a play was last recorded
    int lastVehicle = -1;
};

bool Record(std::string eventName, int index, std::string scene) {
    const TemplatePtr vehicle = TarmavionVehicleRoster::TryGet(index);
    if (!vehicle) return false;
    PerRun<VehicleEvents>().queue.Log({std::move(eventName),
                                       {{"vehicle_id", QRX::UserData::MakeVehicleId(index)},
                                        {"vehicle_name", vehicle->Name()},
                                        {"vehicle_index", std::int64_t{index}},
                                        {"game_scene", std::move(scene)}}});
    return true;
}

}  // namespace

void VehicleAnalytics::Selected(int index) {
    if (SpawnHooks::Current().parkingTrainingRequested()) return;
    Record("vehicle_selected", index, "garage");
}

void VehicleAnalytics::Played(int index, const Scene* scene) {
    if (!scene || SpawnHooks::Current().TrainingRequested()) return;
    if (scene->Name() == SceneNames::MainMenu || scene->Name() == SceneNames::Loader) return;

    VehicleEvents& events = PerRun<VehicleEvents>();
    // Only the last play is compared. In one load, cars 2, 2, 3, 2 give three events, as the
    // second 2 is skipped and the last follows a 3.
    if (scene->Id() == events.lastScene && index == events.lastVehicle) return;
    // An unknown index returns before the last play is updated, so it does not make the next real
    // one count as new.
    if (!Record("vehicle_play", index, scene->Name())) return;
    events.lastScene = scene->Id();
    events.lastVehicle = index;
}

}  // namespace Tarmavion
