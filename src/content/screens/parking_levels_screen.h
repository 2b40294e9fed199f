#pragma once

#include <memory>

#include "content/screens/widgets.h"

namespace Tarmavion {
class ParkingMissionCatalog;
class ParkingMissionSelection;
}  // namespace Tarmavion

namespace Tarmavion::Content {

/// The twenty parking levels: their names and time limits, in the order they are played.
std::shared_ptr<const ParkingMissionCatalog> ParkingCatalog();

/// The level grid over a screen, hidden until opened: twenty tiles in four rows of five.
ParkingMissionSelection& AddParkingLevelGrid(Node screen);

/// The menu's way into parking training, with the stars earned so far.
engine::Object& AddParkingSchoolButton(Node menu, ParkingMissionSelection& levels);

}  // namespace Tarmavion::Content
