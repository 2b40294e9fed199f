#pragma once

#include "content/screens/driving_hud.h"

namespace Tarmavion::Content {

/// Adds to the HUD the "Horn", and the switch "Doors", which folds out a button for each door.
void AddCockpitControls(const DrivingHud& hud);

}  // namespace Tarmavion::Content
