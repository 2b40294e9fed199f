/*
 * Builds run events, has TrainingAnalytics turn them into named parameters, and compares names and
 * values by position, since the order of the list is part of what is checked.
 */
#include "modes/training/training_analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarmavion {
namespace {

std::vector<std::string> Names(const engine::AnalyticsEvent& event) {
    std::vector<std::string> names;
    for (const auto& parameter : event.parameters) names.push_back(parameter.name);
    return names;
}

TEST(TrainingAnalyticsTest, ParkingEventsCarryTheirParametersInOrder) {
    using Kind = TrainingAnalytics::Kind;
    auto start = ParkingAnalytics::Create(Kind::Start, "parking_mission_start", 0);
    const auto started = TrainingAnalytics::Describe(start);
    EXPECT_EQ(Names(started),
              (std::vector<std::string>{"game_mode", "level_number", "level_label",
                                        "mission_number", "course_version", "replay"}));
    // Levels start at 0 in Create and at 1 in the event, and the label pads to two digits.
    // std::get throws on another type, so the stored type is checked too.
    EXPECT_EQ(std::get<std::string>(started.parameters[2].value), "L01");
    EXPECT_EQ(std::get<std::int64_t>(started.parameters[1].value), 1);

    auto finish = ParkingAnalytics::Create(Kind::Finish, "parking_mission_complete", 11);
    // Zero is a reported value here: hits still appears as the last parameter.
    finish.hits = 0;
    finish.reason = "parked";
    finish.firstCompletion = true;
    const auto finished = TrainingAnalytics::Describe(finish);
    EXPECT_EQ(Names(finished),
              (std::vector<std::string>{"game_mode", "level_number", "level_label",
                                        "mission_number", "course_version", "duration_seconds",
                                        "stars", "first_completion", "reason", "hits"}));
    EXPECT_EQ(std::get<std::string>(finished.parameters[2].value), "L12");
    // The flag travels as the integer 1.
    EXPECT_EQ(std::get<std::int64_t>(finished.parameters[7].value), 1);

    // The shared Create gives an event without the mission number and course version that the
    // parking one carries.
    auto leave = TrainingAnalytics::Create(Kind::Leave, "crush_level_exit", "crush", 99);
    leave.source = "pause";
    leave.destruction = 40;
    EXPECT_EQ(Names(TrainingAnalytics::Describe(leave)),
              (std::vector<std::string>{"game_mode", "level_number", "level_label",
                                        "duration_seconds", "source", "destruction_percent"}));
    // Label takes a number already counted from 1 and lets three digits stand.
    EXPECT_EQ(TrainingAnalytics::Label(100), "L100");
}

}  // namespace
}  // namespace Tarmavion
