#pragma once

#include <functional>

#include "engine/scene/per_run.h"

namespace engine {
class Object;
}

namespace Tarmavion {

/// What spawning the player's car needs of the modules above the shell. Start-up plugs them in.
struct SpawnHooks {
    static SpawnHooks& Current() { return engine::PerRun<SpawnHooks>(); }

    std::function<bool()> parkingTrainingRequested = [] { return false; };
    std::function<bool()> crushTrainingRequested = [] { return false; };
    std::function<bool()> careerOwnsInitialSpawn = [] { return false; };
    /// Attaches the scene's plate manager, if it has one, to a car that the menu has spawned.
    std::function<void(engine::Object& car)> connectPlates = [](engine::Object&) {};

    bool TrainingRequested() const {
        return parkingTrainingRequested() || crushTrainingRequested();
    }
};

}  // namespace Tarmavion
