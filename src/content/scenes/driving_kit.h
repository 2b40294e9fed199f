#pragma once

#include "content/screens/driving_hud.h"
#include "engine/core/geometry.h"

namespace engine {
class CameraBrain;
}

namespace Tarmavion {
class Traxvel_Camera;
class Traxvel_SceneManager;
}  // namespace Tarmavion

namespace Tarmavion::Content {

/// What a scene needs for a car to be driven in it.
struct DrivingKit {
    Traxvel_SceneManager& manager;
    engine::CameraBrain& brain;  ///< on "Main Camera", with the listener and the post layer
    Traxvel_Camera& camera;      ///< its virtual camera has priority 10
    DrivingHud hud;
};

/// `firstView` is where the camera stands until there is a car.
DrivingKit AddDrivingKit(engine::Object& top, const engine::Pose& firstView = {});

}  // namespace Tarmavion::Content
