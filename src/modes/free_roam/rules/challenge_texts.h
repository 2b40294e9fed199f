#pragma once

#include <string>

namespace Tarmavion::FreeRoam::ChallengeTexts {

/// Minutes, seconds and whole tenths, cut rather than rounded: 61.26 s is "1:01.2".
std::string Time(double seconds);
/// Digits in groups of three, split by a thin space: 1500 is "1 500".
std::string Coins(int coins);

}  // namespace Tarmavion::FreeRoam::ChallengeTexts
