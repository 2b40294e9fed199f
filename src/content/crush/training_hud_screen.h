#pragma once

#include "content/screens/widgets.h"

namespace Tarmavion {
class ParkingTrainingHud;
}

namespace Tarmavion::Content {

/// The training HUD on a canvas of its own, its object hidden until a run shows it: its own
/// level grid, the driving overlay with the destruction objectives, the pause and result panels.
ParkingTrainingHud& AddTrainingHud(engine::Object& top);

}  // namespace Tarmavion::Content
