/*
 * Turns the start, finish, restart or exit of a training level into a named analytics event and
 * puts it in the per-run queue. A `LevelEvent` is built in steps: `Create` sets the common part, a
 * fill function adds what a finish or a leave carries, and the mode sets its own counts. `Log`
 * then has `Describe` flatten it into parameters, chosen by the event's kind and by which counts
 * were set. The parking functions follow this path and add their course version on the way.
 */
#include "modes/training/training_analytics.h"

#include <fmt/format.h>

#include <typeinfo>

#include "engine/core/log.h"
#include "engine/scene/per_run.h"
#include "shell/analytics/analytics_bootstrap.h"

namespace Tarmavion {

using engine::AnalyticsEvent;

namespace {

// With this overload beside the one for `double`, a plain `int` argument would be ambiguous.
// Callers therefore wrap integers and flags in `std::int64_t{...}`.
void Add(AnalyticsEvent& event, const char* name, std::int64_t value) {
    event.parameters.push_back({name, value});
}

void Add(AnalyticsEvent& event, const char* name, double value) {
    event.parameters.push_back({name, value});
}

void Add(AnalyticsEvent& event, const char* name, const std::string& value) {
    event.parameters.push_back({name, value});
}

}  // namespace

TrainingAnalytics::LevelEvent TrainingAnalytics::Create(Kind kind, std::string name,
                                                        std::string mode, int index) {
    LevelEvent event;
    event.kind = kind;
    event.name = std::move(name);
    event.mode = std::move(mode);
    // Callers count from 0 and analytics from 1: index 0 is sent as level 1 with the label L01.
    event.level = index + 1;
    return event;
}

void TrainingAnalytics::FillFinish(LevelEvent& event, int stars, float seconds,
                                   bool firstCompletion, const std::string& reason) {
    event.stars = stars;
    event.seconds = seconds;
    event.firstCompletion = firstCompletion;
    event.reason = reason;
}

void TrainingAnalytics::FillLeave(LevelEvent& event, const std::string& source, float seconds) {
    event.source = source;
    event.seconds = seconds;
}

std::string TrainingAnalytics::Label(int level) {
    return fmt::format("L{:02d}", level);
}

AnalyticsEvent TrainingAnalytics::Describe(const LevelEvent& event) {
    AnalyticsEvent described;
    described.name = event.name;
    // The most one event holds: a finish with every optional count has 3 common, 2 course, 4
    // finish and 3 count parameters, 12 in all.
    described.parameters.reserve(12);
    Add(described, "game_mode", event.mode);
    Add(described, "level_number", std::int64_t{event.level});
    Add(described, "level_label", Label(event.level));
    // The version doubles as the switch for both parameters. An event from
    // `TrainingAnalytics::Create` alone keeps -1 and sends neither, while the parking `Create`
    // sets it.
    if (event.courseVersion >= 0) {
        Add(described, "mission_number", std::int64_t{event.level});
        Add(described, "course_version", std::int64_t{event.courseVersion});
    }
    switch (event.kind) {
        case Kind::Start: Add(described, "replay", std::int64_t{event.replay ? 1 : 0}); break;
        case Kind::Finish:
            Add(described, "duration_seconds", static_cast<double>(event.seconds));
            Add(described, "stars", std::int64_t{event.stars});
            Add(described, "first_completion", std::int64_t{event.firstCompletion ? 1 : 0});
            Add(described, "reason", event.reason);
            break;
        case Kind::Leave:
            Add(described, "duration_seconds", static_cast<double>(event.seconds));
            Add(described, "source", event.source);
            break;
    }
    // Zero is a real result and is sent; only a count left at its negative default is dropped.
    if (event.hits >= 0) Add(described, "hits", std::int64_t{event.hits});
    if (event.destruction >= 0)
        Add(described, "destruction_percent", std::int64_t{event.destruction});
    if (event.dummies >= 0) Add(described, "dummies_down", std::int64_t{event.dummies});
    return described;
}

void TrainingAnalytics::Log(const LevelEvent& event) {
    // The shared queue keeps up to 32 events until analytics is ready, the same limit as ours.
    static_assert(PendingLimit == AnalyticsQueue::PendingLimit);
    // Building or queueing the event may throw. A standard exception ends here as a warning, so
    // the training code that reported the level carries on without the event.
    try {
        engine::PerRun<AnalyticsQueue>().Log(Describe(event));
    } catch (const std::exception& failure) {
        engine::LogWarning("Training event could not be logged: {}", typeid(failure).name());
    }
}

TrainingAnalytics::LevelEvent ParkingAnalytics::Create(TrainingAnalytics::Kind kind,
                                                       std::string name, int index) {
    auto event = TrainingAnalytics::Create(kind, std::move(name), Mode, index);
    event.courseVersion = CourseVersion;
    return event;
}

void ParkingAnalytics::MissionStarted(int index, bool replay) {
    auto event = Create(TrainingAnalytics::Kind::Start, "parking_mission_start", index);
    event.replay = replay;
    TrainingAnalytics::Log(event);
}

void ParkingAnalytics::MissionFinished(int index, bool passed, float seconds, int hits, int stars,
                                       bool firstCompletion, const std::string& reason) {
    // Passing changes only the event's name. A failed mission is also a `Finish`, so it carries
    // the same duration, stars, first completion and reason.
    auto event = Create(TrainingAnalytics::Kind::Finish,
                        passed ? "parking_mission_complete" : "parking_mission_fail", index);
    TrainingAnalytics::FillFinish(event, stars, seconds, firstCompletion, reason);
    event.hits = hits;
    TrainingAnalytics::Log(event);
}

void ParkingAnalytics::MissionRestarted(int index, const std::string& source, float seconds,
                                        int hits) {
    LogLeaving("parking_mission_restart", index, source, seconds, hits);
}

void ParkingAnalytics::MissionExited(int index, const std::string& source, float seconds,
                                     int hits) {
    LogLeaving("parking_mission_exit", index, source, seconds, hits);
}

void ParkingAnalytics::LogLeaving(const char* name, int index, const std::string& source,
                                  float seconds, int hits) {
    // Restart and exit share the `Leave` kind and differ only in name, so a parameter added to
    // that kind in `Describe` reaches both.
    auto event = Create(TrainingAnalytics::Kind::Leave, name, index);
    TrainingAnalytics::FillLeave(event, source, seconds);
    event.hits = hits;
    TrainingAnalytics::Log(event);
}

}  // namespace Tarmavion
