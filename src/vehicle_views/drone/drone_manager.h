#pragma once

#include <optional>

#include "engine/animation/camera_brain.h"
#include "engine/core/signal.h"
#include "engine/scene/object.h"

namespace Norvexa::Drone {

class DroneController;

/// Launches and recalls the scene's camera drone.
class DroneManager final : public engine::Component {
public:
    /// The last one made, or null.
    static DroneManager* instance();
    /// Without a manager these do nothing.
    static void Enable(engine::Vec3 startPosition);
    static void Disable();

    engine::Ref<DroneController> drone;
    engine::Ref<engine::Object> canvas;
    engine::Ref<engine::VirtualCamera> virtualCamera;
    engine::Ref<engine::CameraBrain> outputBrain;  ///< when unset, the main camera's
    engine::Signal<bool> OnStateChanged;           ///< true at a launch

    bool IsFlying() const;
    void SetFoV(float fov) { virtualCamera->lens.fieldOfView = fov; }
    void SetSpeed(float value);
    void SetTilt(float degrees) { virtualCamera->lens.roll = -degrees; }

private:
    struct Clocks {
        engine::CameraClock update, blend;
    };

    int ExecutionOrder() const override { return -50; }
    void OnCreate() override;
    void OnDisable() override { ReturnBrainClock(); }
    void TakeBrainClock();
    void ReturnBrainClock();

    std::optional<Clocks> previousClocks;  ///< while the drone owns the brain's
};

/// Actions for buttons.
namespace DroneManagerState {
/// Launches above the player's car, or else where the camera is.
void Enable();
inline void Disable() {
    DroneManager::Disable();
}
}  // namespace DroneManagerState

}  // namespace Norvexa::Drone
