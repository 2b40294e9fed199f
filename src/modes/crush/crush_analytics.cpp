/*
 * Turns the start, finish, restart and exit of a crush level into training events. Each one is
 * created with its kind, name, mode and index, then filled in, and logged last so that the log
 * receives it complete.
 */
#include "modes/crush/crush_analytics.h"

namespace Tarmavion {

namespace {

using Kind = TrainingAnalytics::Kind;

// The part that finish, restart and exit share. A start has no score yet and does without it.
TrainingAnalytics::LevelEvent Scored(Kind kind, const char* name, int index, int destruction,
                                     int dummies) {
    auto event = TrainingAnalytics::Create(kind, name, CrushAnalytics::Mode, index);
    event.destruction = destruction;
    event.dummies = dummies;
    return event;
}

// Restart and exit differ in name only: both are sent as Kind::Leave.
void LogLeaving(const char* name, int index, const std::string& source, float seconds,
                int destruction, int dummies) {
    auto event = Scored(Kind::Leave, name, index, destruction, dummies);
    TrainingAnalytics::FillLeave(event, source, seconds);
    TrainingAnalytics::Log(event);
}

}  // namespace

void CrushAnalytics::LevelStarted(int index, bool replay) {
    auto event = TrainingAnalytics::Create(Kind::Start, "crush_level_start", Mode, index);
    event.replay = replay;
    TrainingAnalytics::Log(event);
}

void CrushAnalytics::LevelFinished(int index, int stars, float seconds, int destruction,
                                   int dummies, bool firstCompletion, const std::string& reason) {
    // The stars alone choose the name: 1 gives complete, 0 gives fail. The kind is Finish either
    // way, and the reason plays no part.
    auto event = Scored(Kind::Finish, stars > 0 ? "crush_level_complete" : "crush_level_fail",
                        index, destruction, dummies);
    TrainingAnalytics::FillFinish(event, stars, seconds, firstCompletion, reason);
    TrainingAnalytics::Log(event);
}

void CrushAnalytics::LevelRestarted(int index, const std::string& source, float seconds,
                                    int destruction, int dummies) {
    LogLeaving("crush_level_restart", index, source, seconds, destruction, dummies);
}

void CrushAnalytics::LevelExited(int index, const std::string& source, float seconds,
                                 int destruction, int dummies) {
    LogLeaving("crush_level_exit", index, source, seconds, destruction, dummies);
}

}  // namespace Tarmavion
