#pragma once

#include "content/screens/widgets.h"

namespace Tarmavion {
class ParkingMissionSelection;
}

namespace Tarmavion::Content {

/// The menu's way into destruction training, with the stars earned so far: it opens the level
/// grid on the destruction levels, and a tile launches that level in the city.
engine::Object& AddCrushLevelsButton(Node menu, ParkingMissionSelection& levels);

}  // namespace Tarmavion::Content
