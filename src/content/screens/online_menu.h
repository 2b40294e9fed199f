#pragma once

#include "content/screens/widgets.h"

namespace Tarmavion::Content {

/// The main menu's online panel, hidden until `opener` is pressed.
void AddOnlineMenu(Node screen, Widget<ui::Button> opener);

/// The online screens' shared templates, and the session's way to tell whether a scene has them.
void AddOnlineScreenResources();

/// One row of the online room browser: the room code, how full it is and a lock.
void BuildOnlineRoomRow(engine::Object& root);

}  // namespace Tarmavion::Content
