#pragma once

namespace engine {
class Scene;
}

namespace Tarmavion {

/// Records which car the player picks and which they drive, by roster index.
class VehicleAnalytics {
public:
    /// The garage has saved another car.
    static void Selected(int index);
    /// The player's car has spawned. Menus and trainings do not count, nor the same car twice
    /// running in one load of a scene.
    static void Played(int index, const engine::Scene* scene);
};

}  // namespace Tarmavion
