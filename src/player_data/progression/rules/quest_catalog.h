#pragma once

#include "player_data/progression/rules/quest_schedule.h"

/// The game's quests.
namespace Tarmavion::Progression::QuestCatalog {

const QuestSchedule& Daily();
const QuestSchedule& Weekly();

/// Whether only the career reports this kind.
bool NeedsCareer(QuestKind kind);

}  // namespace Tarmavion::Progression::QuestCatalog
