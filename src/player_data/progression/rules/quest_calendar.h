#pragma once

#include <chrono>

#include "engine/core/clock.h"

/// Numbers the days and weeks of the player's own calendar. It counts dates, not elapsed hours,
/// so a day on which the clocks change is one day like any other.
namespace Tarmavion::Progression::QuestCalendar {

/// Day 0, a Wednesday.
inline constexpr std::chrono::local_days Epoch{std::chrono::year(2020) / 1 / 1};
/// When week 0 began.
inline constexpr std::chrono::local_days FirstMonday = Epoch - std::chrono::days(2);

constexpr int Day(engine::LocalTime time) {
    return static_cast<int>(std::chrono::floor<std::chrono::days>(time - Epoch).count());
}

constexpr int Week(engine::LocalTime time) {
    return static_cast<int>(std::chrono::floor<std::chrono::weeks>(time - FirstMonday).count());
}

/// The midnight that ends a day.
engine::LocalTime DayEnd(int day);
/// The Monday midnight that ends a week.
engine::LocalTime WeekEnd(int week);

}  // namespace Tarmavion::Progression::QuestCalendar
