/*
 * Reads the saved roster index, makes that car at a random spawn point and reports it as played.
 * On start it first asks the spawn hooks and leaves the scene alone if a training or the career
 * places the car.
 */
#include "shell/vehicles/vehicle_spawner.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "player_data/user_data_service.h"
#include "shell/analytics/vehicle_analytics.h"
#include "shell/vehicles/spawn_hooks.h"
#include "shell/vehicles/vehicle_roster.h"
#include "vehicle_sim/traxvel.h"

namespace Tarmavion {

using namespace engine;

int VehicleSpawner::SavedVehicleIndex() {
    const int fallback = Prefs().GetInt("SelectedTraxvelVehicle");
    // The clamp keeps an index beyond the list usable: 12 in a roster of 10 becomes 9.
    return TarmavionVehicleRoster::ClampIndex(
        QRX::UserData::UserDataService::GetSelectedVehicleIndex(fallback));
}

void VehicleSpawner::OnStart() {
    const SpawnHooks& hooks = SpawnHooks::Current();
    if (hooks.TrainingRequested() || hooks.careerOwnsInitialSpawn()) return;
    SpawnSavedVehicle();
}

void VehicleSpawner::SpawnSavedVehicle() {
    if (TarmavionVehicleRoster::Count() == 0) {
        return LogError("VehicleSpawner couldn't find any vehicles to spawn.");
    }

    const int index = SavedVehicleIndex();
    const TemplatePtr model = TarmavionVehicleRoster::TryGet(index);
    // An empty slot spawns nothing and reports nothing.
    if (!model) return;
    const Object& point = GetRandomSpawnPoint();
    Traxvel::ProduceTraxvel(*model, point.Position(), point.Rotation(), true, true, true);
    VehicleAnalytics::Played(index, Owner().OwningScene());
}

const Object& VehicleSpawner::GetRandomSpawnPoint() const {
    const int count = static_cast<int>(spawnPoints.size());
    const int start = Rng().Int(0, count);
    for (int i = 0; i < count; ++i) {
        // The search wraps past unset points: with four and a start of 3 it tries 3, 0, 1, 2.
        if (const Object* point = spawnPoints[(start + i) % count].Get()) return *point;
    }
    return Owner();
}

}  // namespace Tarmavion
