#pragma once

#include "content/screens/widgets.h"

namespace Tarmavion {
class SettingsPanelHost;
}

namespace Tarmavion::Content {

/// Adds the settings window, closed. While it is open it stands in for `covered`.
SettingsPanelHost& AddSettings(Node screen, Node covered);

/// Adds the pause button to the top left corner of a driving scene, with its panel and settings.
void AddPauseMenu(engine::Object& top);

}  // namespace Tarmavion::Content
