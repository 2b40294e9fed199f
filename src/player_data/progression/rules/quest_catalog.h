#pragma once

#include <string>

#include "player_data/progression/rules/quest_schedule.h"

namespace engine {
class Sheet;
}

/// The game's quests, read from progression/quests.json when first asked for.
namespace Tarmavion::Progression::QuestCatalog {

/// Throw an AssetError that names the file and the key when the catalogue is malformed.
const QuestSchedule& Daily();
const QuestSchedule& Weekly();

/// One board's schedule, such as the catalogue's "daily" member. Throws an AssetError.
QuestSchedule ReadSchedule(const engine::Sheet& sheet, std::string id);

/// Whether only the career reports this kind.
bool NeedsCareer(QuestKind kind);

}  // namespace Tarmavion::Progression::QuestCatalog
