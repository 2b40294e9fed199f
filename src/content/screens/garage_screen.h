#pragma once

#include "content/screens/widgets.h"

namespace Tarmavion::Garage {
class GaragePanel;
}

namespace Tarmavion::Content {

/// Adds the garage screen, closed. The caller gives it the session, the camera and the menu.
Garage::GaragePanel& AddGarageScreen(Node screen);

/// Adds a plate with a coin to a row. Gives its label, "Balance".
Widget<ui::Label> AddCoinPlate(Node row);

}  // namespace Tarmavion::Content
