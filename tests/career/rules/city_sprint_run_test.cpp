/*
 * Drives sprint runs with hand-picked times and checks the result of each Tick, then checks the
 * gate-crossing rule by itself with short straight moves. A run carries its state from one Tick to
 * the next, so the order of the calls matters.
 */
#include "career/rules/city_sprint_run.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Tarmavion::Career {
namespace {

using Result = CitySprintRun::Result;

TEST(CitySprintRun, TheClockRunsFromTheFirstGateToTheLast) {
    CitySprintRun run(3);
    EXPECT_EQ(run.Tick(5.0, false, true), Result::Unchanged);  // nothing counts before the start
    EXPECT_EQ(run.SecondsLeft(5.0), 150);
    EXPECT_EQ(run.Tick(10.0, true, false), Result::Advanced);
    // 10.5 of the 150 seconds are gone, and the 139.5 left read as 140.
    EXPECT_EQ(run.SecondsLeft(20.5), 140);
    EXPECT_EQ(run.Tick(30.0, true, false), Result::Advanced);
    EXPECT_EQ(run.Tick(72.3456, true, false), Result::Finished);
    // 72.3456 - 10 = 62.3456 s, rounded to the nearest millisecond.
    EXPECT_EQ(run.FinishMilliseconds(), 62346);
    EXPECT_EQ(run.Tick(80.0, true, false), Result::Unchanged);
    EXPECT_THROW(CitySprintRun(1), std::out_of_range);
}

TEST(CitySprintRun, ItExpiresAtTheLimitAndStopsWhenInterrupted) {
    CitySprintRun late(2);
    late.Tick(0.0, true, false);
    // This pass would finish a run of two gates, but at exactly 150 s the limit wins.
    EXPECT_EQ(late.Tick(150.0, true, false), Result::Expired);
    EXPECT_TRUE(late.Ended());

    CitySprintRun broken(2);
    broken.Tick(0.0, true, false);
    // An interruption also beats a last gate passed in the same tick.
    EXPECT_EQ(broken.Tick(1.0, true, true), Result::Interrupted);
}

TEST(CitySprintRun, OnlyAForwardPassUnderTheArchCounts) {
    const auto through = [](engine::Vec3 from, engine::Vec3 to) {
        return CrossesSprintGate(8.7f, 5.8f, from, to);
    };
    EXPECT_TRUE(through({0, 0, -2}, {0, 0, 2}));
    EXPECT_FALSE(through({0, 0, 2}, {0, 0, -2}));
    EXPECT_TRUE(through({8.6f, 0, -1}, {8.6f, 0, 1}));
    EXPECT_FALSE(through({8.8f, 0, -1}, {8.8f, 0, 1}));
    EXPECT_FALSE(through({0, 5.9f, -1}, {0, 5.9f, 1}));
    EXPECT_FALSE(through({0, -0.6f, -1}, {0, -0.6f, 1}));
    EXPECT_FALSE(through({6.5f, 4.0f, -1}, {6.5f, 4.0f, 1}));  // outside the arch's curve
}

}  // namespace
}  // namespace Tarmavion::Career
