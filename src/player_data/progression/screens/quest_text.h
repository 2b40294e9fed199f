#pragma once

#include <cstdint>
#include <string>

#include "engine/core/clock.h"
#include "player_data/progression/rules/quest.h"

/// Every number and text of the progression screens, in the player's language.
namespace Tarmavion::Progression::QuestText {

/// With its digits grouped by thin spaces.
std::string Number(std::int64_t value);
/// The coin, as a rich-text tag, and the amount.
std::string Coins(std::int64_t amount);

std::string Level(int level);
/// How far `xp` has come through its level, 0..1.
float LevelFraction(std::int64_t xp, int level);
std::string LevelXp(std::int64_t xp, int level);

std::string Title(const QuestDefinition& quest);
std::string Progress(const QuestDefinition& quest, int value);
std::string Reward(const QuestReward& reward);
std::string TimeLeft(engine::LocalTime resetsAt, engine::LocalTime now);

}  // namespace Tarmavion::Progression::QuestText
