#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/signal.h"
#include "player_data/progression/rules/quest_board.h"

namespace Tarmavion::Progression {

/// Where every game mode reports progress: XP, the levels it brings, and the daily and weekly
/// quests. All of it lives in the player document's progression counters.
class PlayerProgression {
public:
    static constexpr std::string_view XpKey = "player.xp";
    static constexpr std::string_view PaidLevelKey = "player.level.paid";

    /// After progress, after a claim, and when a new day is first noticed.
    static engine::Signal<>& Changed();
    static engine::Signal<const QuestDefinition&>& QuestCompleted();
    /// With the level, and the coins credited for it.
    static engine::Signal<int, int>& LevelReached();

    /// Start-up: says whether the career is on. Its quests are not offered without it.
    static void SetCareerSwitch(std::function<bool()> careerEnabled);

    static std::int64_t Xp();
    static int Level();

    // Each of these first brings the boards to today.
    static QuestBoard& Daily();
    static QuestBoard& Weekly();
    static int ClaimableCount();
    static engine::LocalTime DailyResetsAt();
    static engine::LocalTime WeeklyResetsAt();

    /// Reports progress and grants XP. A `frequent` report is saved later, unless it completes a
    /// quest.
    static void Record(QuestKind kind, int amount, int xp, bool frequent);
    static void AddXp(int xp);

    /// Pay a reward and save at once; false when it is not ready, or was paid before.
    static bool Claim(QuestBoard& board, int index);
    static bool ClaimBonus(QuestBoard& board);
};

}  // namespace Tarmavion::Progression
