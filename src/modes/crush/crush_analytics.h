/*
 * Offers one static call for each reported moment of a crush level: its start, its finish, and the
 * two ways of leaving it early, restart and exit.
 */
#pragma once

#include <string>

#include "modes/training/training_analytics.h"

namespace Tarmavion {

/// The destruction levels' events, sent through the training analytics with mode "crush".
class CrushAnalytics {
public:
    static constexpr const char* Mode = "crush";

    static void LevelStarted(int index, bool replay);
    // Zero stars report a failed level, one or more a completed one.
    static void LevelFinished(int index, int stars, float seconds, int destruction, int dummies,
                              bool firstCompletion, const std::string& reason);
    static void LevelRestarted(int index, const std::string& source, float seconds, int destruction,
                               int dummies);
    static void LevelExited(int index, const std::string& source, float seconds, int destruction,
                            int dummies);
};

}  // namespace Tarmavion
