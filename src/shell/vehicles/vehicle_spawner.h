#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace Tarmavion {

/// Spawns the saved car when a driving scene starts, unless a training or the career will.
class VehicleSpawner final : public engine::Component {
public:
    /// One is picked at random; with none, the spawner's own object serves.
    std::vector<engine::Ref<engine::Object>> spawnPoints;

    /// The roster index of the car that the player has chosen.
    static int SavedVehicleIndex();
    /// Puts the saved car at a spawn point: what the start does when no one else places it.
    void SpawnSavedVehicle();

private:
    void OnStart() override;
    const engine::Object& GetRandomSpawnPoint() const;
};

}  // namespace Tarmavion
