#pragma once

#include "content/screens/widgets.h"

namespace Tarmavion::Progression {
class ProgressionQuestPanel;
}

namespace Tarmavion::Content {

/// Adds the quest window, closed. It covers `screen`.
Progression::ProgressionQuestPanel& AddQuestPanel(Node screen);

/// Adds the tile "Quests", 400 by 104, which shows the level and opens `panel`.
Widget<ui::Button> AddLevelTile(Node parent, Progression::ProgressionQuestPanel& panel);

/// The template of the toasts' host.
void BuildProgressionToast(engine::Object& root);

}  // namespace Tarmavion::Content
