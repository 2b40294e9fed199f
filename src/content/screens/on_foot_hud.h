#pragma once

#include "engine/scene/object.h"

namespace Norvexa::Drone {
class DroneManager;
}

namespace Tarmavion::Content {

/// The template of the walker's HUD.
void BuildOnFootHud(engine::Object& root);

/// Makes `root` the screen from which the manager's drone is flown.
void BuildDroneHud(engine::Object& root, Norvexa::Drone::DroneManager& manager);

}  // namespace Tarmavion::Content
