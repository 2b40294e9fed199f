/*
 * Computes a training level's coins with one shared formula; the parking and crush amounts differ
 * only in the rate they pass.
 */
#include "modes/training/rules/training_level_rewards.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Tarmavion {

int TrainingLevelRewards::Calculate(int levelIndex, int stars, int perStar) {
    if (levelIndex < 0 || stars < 1) return 0;
    // In 64 bits, so that a large rate saturates instead of wrapping.
    std::int64_t coins = std::int64_t{perStar} * std::min(stars, 3);
    // Indices start at 0, so the eighth level is index 7: three parking stars there pay 3 * 1000 *
    // 2 = 6000.
    if (levelIndex > 6) coins *= 2;
    return static_cast<int>(std::clamp<std::int64_t>(coins, 0, std::numeric_limits<int>::max()));
}

int TrainingLevelRewards::ParkingCoins(int levelIndex, int stars) {
    return Calculate(levelIndex, stars, 1000);
}

int TrainingLevelRewards::CrushCoins(int levelIndex, int stars) {
    return Calculate(levelIndex, stars, 500);
}

}  // namespace Tarmavion
