#pragma once

#include "content/screens/driving_hud.h"

namespace Tarmavion::Content {

/// A switch on the driving screen that opens the air suspension: the front and rear ride height,
/// set on a slider or raised and lowered while an arrow is held.
void AddAirSuspensionControl(const DrivingHud& hud);

}  // namespace Tarmavion::Content
