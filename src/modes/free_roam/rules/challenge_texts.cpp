#include "modes/free_roam/rules/challenge_texts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text_format.h"

namespace Tarmavion::FreeRoam::ChallengeTexts {

std::string Time(double seconds) {
    // Tenths are cut, so a clock never shows a tenth that has not passed.
    const auto tenths = static_cast<long long>(std::floor(std::max(seconds, 0.0) * 10.0));
    const long long minutes = tenths / 600;
    std::string text = std::to_string(minutes) + ":";
    engine::AppendNumber(text, tenths / 10 - 60 * minutes, "00");
    text += "." + std::to_string(tenths % 10);
    return text;
}

std::string Coins(int coins) {
    return engine::FormatNumber(coins, "N0", "\u2009");
}

}  // namespace Tarmavion::FreeRoam::ChallengeTexts
