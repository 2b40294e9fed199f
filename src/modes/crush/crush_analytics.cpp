#include "modes/crush/crush_analytics.h"

namespace Tarmavion {

namespace {

using Kind = TrainingAnalytics::Kind;

TrainingAnalytics::LevelEvent Leaving(const char* name, int index, const std::string& source,
                                      float seconds, int destruction, int dummies) {
    auto event = TrainingAnalytics::Create(Kind::Leave, name, CrushAnalytics::Mode, index);
    event.source = source;
    event.seconds = seconds;
    event.destruction = destruction;
    event.dummies = dummies;
    return event;
}

}  // namespace

void CrushAnalytics::LevelStarted(int index, bool replay) {
    auto event = TrainingAnalytics::Create(Kind::Start, "crush_level_start", Mode, index);
    event.replay = replay;
    TrainingAnalytics::Log(event);
}

void CrushAnalytics::LevelFinished(int index, int stars, float seconds, int destruction,
                                   int dummies, bool firstCompletion, const std::string& reason) {
    auto event = TrainingAnalytics::Create(
        Kind::Finish, stars > 0 ? "crush_level_complete" : "crush_level_fail", Mode, index);
    event.stars = stars;
    event.seconds = seconds;
    event.destruction = destruction;
    event.dummies = dummies;
    event.firstCompletion = firstCompletion;
    event.reason = reason;
    TrainingAnalytics::Log(event);
}

void CrushAnalytics::LevelRestarted(int index, const std::string& source, float seconds,
                                    int destruction, int dummies) {
    TrainingAnalytics::Log(
        Leaving("crush_level_restart", index, source, seconds, destruction, dummies));
}

void CrushAnalytics::LevelExited(int index, const std::string& source, float seconds,
                                 int destruction, int dummies) {
    TrainingAnalytics::Log(
        Leaving("crush_level_exit", index, source, seconds, destruction, dummies));
}

}  // namespace Tarmavion
