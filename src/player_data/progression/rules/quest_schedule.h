#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "player_data/progression/rules/quest.h"

namespace Tarmavion::Progression {

/// Says whether quests of a kind can be offered. An empty one allows every kind.
using QuestAvailability = std::function<bool(QuestKind)>;

/// The quests that one board draws from: in each period, one candidate of each slot.
struct QuestSchedule {
    using Slot = std::vector<QuestDefinition>;

    /// Throws without an id, without slots, or when a slot is empty.
    QuestSchedule(std::string id, QuestReward bonus, std::vector<Slot> slots);

    /// The slot's quest for a period, the same on every device; null when none is available.
    const QuestDefinition* Pick(int slot, int period, const QuestAvailability& available) const;

    /// 32-bit FNV-1a over the text's UTF-16 units.
    static std::uint32_t StableHash(std::string_view text);

    const std::string id;     ///< names the stored keys and seeds the choice
    const QuestReward bonus;  ///< for completing every quest of a period
    const std::vector<Slot> slots;
};

}  // namespace Tarmavion::Progression
