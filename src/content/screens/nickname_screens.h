#pragma once

#include "content/screens/widgets.h"

namespace Tarmavion::Content {

/// Adds the button "Profile", 400 by 104, which shows the nickname. `menu` is the object "Menu".
Widget<ui::Button> AddProfileButton(Node menu);

/// Adds the nickname panel, its controller and the word filter to the root of the main menu's
/// screen, which must also have "Menu/Profile".
void AddNicknamePanel(Node screen);

}  // namespace Tarmavion::Content
