#pragma once

#include <algorithm>
#include <cstdint>

/// The level curve: what each level costs in XP, and what reaching it pays.
namespace Tarmavion::Progression::PlayerLevelRules {

inline constexpr int MaxLevel = 50;
inline constexpr int FirstStep = 150;  ///< XP from level 1 to level 2
inline constexpr int StepGrowth = 75;  ///< XP by which each step exceeds the one before

/// The XP from `level` to the next; 0 when there is no next.
constexpr int StepXp(int level) {
    return level > 0 && level < MaxLevel ? FirstStep + StepGrowth * (level - 1) : 0;
}

/// The total XP at which `level` begins: the sum of the steps below it, an arithmetic series.
constexpr std::int64_t TotalXp(int level) {
    const std::int64_t steps = std::clamp(level, 1, MaxLevel) - 1;
    return FirstStep * steps + StepGrowth * steps * (steps - 1) / 2;
}

constexpr int LevelFor(std::int64_t xp) {
    int level = 1;
    while (level < MaxLevel && xp >= TotalXp(level + 1)) ++level;
    return level;
}

/// The coins paid on reaching `level`.
constexpr int CoinReward(int level) {
    return level >= 2 && level <= MaxLevel ? std::min(30'000, 1'000 * level + 2'000) : 0;
}

}  // namespace Tarmavion::Progression::PlayerLevelRules
