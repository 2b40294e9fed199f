#pragma once

#include "vehicle_sim/core/scene_manager.h"

namespace Tarmavion {

/// The player's car and its camera. Ask again after `VehicleChanged`; never keep the answer.
///
/// Asking makes a scene manager in a scene that has none.
class TarmavionVehicleRuntime {
public:
    /// In the frame after another car became the player's; never when there is none.
    static inline engine::Signal<>& VehicleChanged = Traxvel_SceneManager::OnVehicleChanged;

    static Traxvel_CarControllerV3* ActiveVehicle() {
        return Traxvel_SceneManager::Instance().activePlayerVehicle.Get();
    }
    static PlayerCamera* ActiveCamera() {
        return Traxvel_SceneManager::Instance().activePlayerCamera.Get();
    }
};

}  // namespace Tarmavion
