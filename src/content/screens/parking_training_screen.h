#pragma once

#include "content/screens/widgets.h"

namespace Tarmavion {
class ParkingTrainingHud;
class ParkingTrainingRadar;
}  // namespace Tarmavion

namespace Tarmavion::Content {

/// The training HUD as it is built: the HUD itself and the parking radar on it.
struct ParkingTrainingScreen {
    ParkingTrainingHud& hud;
    ParkingTrainingRadar& radar;
};

/// The screen of parking training over the city, inactive until a level starts: the level grid,
/// the driving overlay with its radar and beeper, the pause panel and the result panel.
ParkingTrainingScreen AddParkingTrainingScreen(engine::Object& top);

}  // namespace Tarmavion::Content
