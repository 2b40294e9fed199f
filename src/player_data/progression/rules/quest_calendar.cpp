#include "player_data/progression/rules/quest_calendar.h"

#include <algorithm>

namespace Tarmavion::Progression::QuestCalendar {
namespace {

/// A period comes from the save and may be any number, but a time holds only so many years.
int WithinReach(int period) {
    constexpr int farthest = 1'000'000;
    return std::clamp(period, -farthest, farthest);
}

}  // namespace

engine::LocalTime DayEnd(int day) {
    return Epoch + std::chrono::days(WithinReach(day) + 1);
}

engine::LocalTime WeekEnd(int week) {
    return FirstMonday + std::chrono::weeks(WithinReach(week) + 1);
}

}  // namespace Tarmavion::Progression::QuestCalendar
