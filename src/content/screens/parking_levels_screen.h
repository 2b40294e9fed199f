#pragma once

#include <memory>

#include "content/screens/widgets.h"

namespace Tarmavion {
class ParkingMissionSelection;
}  // namespace Tarmavion

namespace Tarmavion::Content {

/// The level grid over a screen, hidden until opened: a tile for each parking level, or each
/// destruction level where those are more, in rows of five.
ParkingMissionSelection& AddParkingLevelGrid(Node screen);

/// The menu's way into parking training, with the stars earned so far.
engine::Object& AddParkingSchoolButton(Node menu, ParkingMissionSelection& levels);

}  // namespace Tarmavion::Content
