#pragma once

#include "content/screens/widgets.h"
#include "vehicle_sim/touch/mobile_buttons.h"

namespace Tarmavion::Content {

/// Adds "Touch Controls", with the widgets of all four schemes. They keep to the bottom corners of
/// `parent`: 520 by 470 units on the left, 470 by 530 on the right.
Widget<Traxvel_MobileButtons> AddTouchPanel(const Node& parent);

/// Names the picture that fills a position pedal.
void RegisterPedalFill();

}  // namespace Tarmavion::Content
