#pragma once

#include "content/scenes/driving_kit.h"

namespace Tarmavion::Content {

/// Names the templates of the walker, its camera and its HUD.
void AddWalkingResources();

/// Lets the player of a driving scene get out, walk and fly the drone.
void AddWalkingKit(engine::Object& top, const DrivingKit& driving);

}  // namespace Tarmavion::Content
