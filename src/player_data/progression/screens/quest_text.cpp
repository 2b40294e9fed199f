/*
 * Builds the texts and the XP bar's fraction for the menu tile and the quest panel. Phrases come
 * from the localization, and whole numbers go through `Number` for one style of grouping. A
 * quest's title and progress share `TargetValue`, so both use the same unit.
 */
#include "player_data/progression/screens/quest_text.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/text_format.h"
#include "localization/ui_localization.h"
#include "player_data/progression/rules/player_level_rules.h"

namespace Tarmavion::Progression::QuestText {

using namespace engine;
using PlayerLevelRules::StepXp;
using PlayerLevelRules::TotalXp;
using QRX::Localization::QrxUiLocalization;

namespace {

/// An amount in the unit that the player reads: kilometres in place of metres.
std::string TargetValue(const QuestDefinition& quest, int value) {
    if (quest.kind != QuestKind::DriveMeters) return Number(value);
    // 2000 metres read as 2 and 1500 as 1.5; the decimal is dropped only for whole kilometres.
    return FormatNumber(value / 1000.0, value % 1000 == 0 ? "0" : "0.0");
}

}  // namespace

std::string Number(std::int64_t value) {
    return FormatNumber(value, "#,0", "\u2009");
}

std::string Coins(std::int64_t amount) {
    return fmt::format("{} {}", QrxUiLocalization::CurrencyIcon, Number(amount));
}

std::string Level(int level) {
    return QrxUiLocalization::Format("quests.level", level);
}

float LevelFraction(std::int64_t xp, int level) {
    // A level without a step has nothing left to fill, so the bar is full and the division below
    // is avoided.
    if (StepXp(level) <= 0) return 1.0f;
    // `xp` is the lifetime total. If the level starts at 300 and its step is 200, a total of 400
    // fills half the bar.
    return std::min(1.0f, static_cast<float>(xp - TotalXp(level)) / StepXp(level));
}

std::string LevelXp(std::int64_t xp, int level) {
    if (StepXp(level) <= 0) return Number(xp) + " XP";
    return fmt::format("{} / {} XP", Number(xp - TotalXp(level)), Number(StepXp(level)));
}

std::string Title(const QuestDefinition& quest) {
    // The enum's name is part of the key, as in "quests.kind.Jumps", so renaming a kind also means
    // renaming its phrase.
    return QrxUiLocalization::Format(fmt::format("quests.kind.{}", NameOf(quest.kind)),
                                     TargetValue(quest, quest.target));
}

std::string Progress(const QuestDefinition& quest, int value) {
    return TargetValue(quest, value) + " / " + TargetValue(quest, quest.target);
}

std::string Reward(const QuestReward& reward) {
    return fmt::format("{}   +{} XP", Coins(reward.coins), Number(reward.xp));
}

std::string TimeLeft(LocalTime resetsAt, LocalTime now) {
    // A reset time already past counts as `now`, giving 0 and not a negative time. Seconds are
    // rounded down, so the last 59 read as 0 minutes.
    const auto minutes = floor<std::chrono::minutes>(std::max(resetsAt, now) - now).count();
    const auto hours = minutes / 60;
    // 1500 minutes are 25 hours, shown as 1 day and 1 hour; 1439 are shown as 23 hours and 59
    // minutes.
    return hours >= 24 ? QrxUiLocalization::Format("quests.time_days", hours / 24, hours % 24)
                       : QrxUiLocalization::Format("quests.time_hours", hours, minutes % 60);
}

}  // namespace Tarmavion::Progression::QuestText
