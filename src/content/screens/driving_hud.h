#pragma once

#include <vector>

#include "content/screens/widgets.h"

namespace Tarmavion {
class Traxvel_UIDashboardDisplay;
}

namespace Tarmavion::Content {

/// The driving screen. It takes the middle of the top edge and the whole bottom edge, and leaves
/// the road, the top corners and the upper halves of the sides free.
struct DrivingHud {
    engine::Object& root;  ///< holds all its canvases
    Traxvel_UIDashboardDisplay& display;
    Node screen;    ///< the safe area, always shown
    Node controls;  ///< the same, shown with the pedals
    Node switches;  ///< the row of round buttons at the top
    std::vector<engine::Ref<ui::Image>> dialMarks;
};

DrivingHud AddDrivingHud(engine::Object& top);

/// One more round button in the look of the HUD's own.
Widget<ui::Button> AddHudSwitch(const Node& parent, std::string name, const Picture& icon);

}  // namespace Tarmavion::Content
