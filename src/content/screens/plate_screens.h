#pragma once

#include "content/screens/widgets.h"

namespace Tarmavion {
class PlateUIController;
class VehicleRegistrationPanel;
}  // namespace Tarmavion

namespace Tarmavion::Content {

/// The registration screen, closed, over the right side of the garage. `categoryMenu` is shown
/// again when it closes.
VehicleRegistrationPanel& AddRegistrationScreen(Node screen, engine::Object* categoryMenu);

/// The decorative plate screen, closed: a style, a plate at either end, and buttons that nudge
/// and turn both plates.
PlateUIController& AddDecorativePlatesScreen(Node screen, engine::Object* categoryMenu);

}  // namespace Tarmavion::Content
