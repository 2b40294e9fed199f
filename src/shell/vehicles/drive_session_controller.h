#pragma once

#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Puts the roster's cars on show in a menu scene, and saves the one that the player takes.
///
/// A new car stands where the last one stood; the first at the driving camera, or at the origin.
class TarmavionDriveSessionController final : public engine::Component {
public:
    int selectedVehicleIndex = 0;  ///< the car being shown or spawned
    int selectedBehaviorIndex = 0;
    /// After every spawn or preview, with the car and its roster index.
    engine::Signal<Traxvel_CarControllerV3&, int> VehicleChanged;

    /// Chooses what `Spawn` will make. Does not ask whether the player owns the car: offer it for
    /// free cars only.
    void SelectVehicle(int index);
    /// Makes the selected car and saves the choice.
    void Spawn();
    /// Shows a car without saving.
    void PreviewVehicle(int index);
    /// Saves the car on show as the player's choice, at once.
    void CommitPreviewSelection();

    // These last for the run only; the saved choices are in shell/preferences/.
    void SetBehavior(int index);
    void InitBehavior();
    void SetMobileController(int index);
    void SetQuality(int index);

    void RestartScene();
    void Quit();

private:
    void SpawnVehicle(int index, bool saveSelection);
};

/// Spawns the saved car one frame after the menu has started, unless it has a car already.
class MainMenuVehicleBootstrap final : public engine::Component {
public:
    engine::Ref<TarmavionDriveSessionController> driveSession;

private:
    void OnStart() override;
    engine::Routine SpawnSavedVehicle();
};

}  // namespace Tarmavion
