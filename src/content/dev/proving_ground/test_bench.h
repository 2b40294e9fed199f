#pragma once

#include "content/screens/driving_hud.h"

namespace Tarmavion::Content::ProvingGround {

/// A panel of pages in the top right corner: the keys, and the switches that the game's own HUD
/// has no room for.
void AddTestBench(const DrivingHud& hud);

}  // namespace Tarmavion::Content::ProvingGround
