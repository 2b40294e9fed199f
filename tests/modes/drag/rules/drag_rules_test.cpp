/*
 * Checks the start lights, which are worked out from a clock time alone, and the lane run, which
 * takes such a cycle to judge a start. A run goes from staged to racing to finished, or to a false
 * start when the lights are not green. Refused calls are mixed in to show that they leave the run
 * unharmed.
 */
#include <gtest/gtest.h>

#include "modes/drag/rules/drag_lane_run.h"
#include "modes/drag/rules/drag_start_cycle.h"

namespace Tarmavion::DragRacing {
namespace {

// A whole multiple of 30: 56666667 * 30, so phase 0 of a cycle falls exactly here.
constexpr double CycleStart = 1700000010.0;

TEST(DragStartCycleTest, TheLightsFollowTheWallClock) {
    struct Case {
        double phase;
        DragSignal signal;
        int secondsUntilStart;
    } cases[] = {
        {0.0, DragSignal::Green, 0},       {4.99, DragSignal::Green, 0},
        {5.2, DragSignal::Waiting, 25},    {26.5, DragSignal::Waiting, 4},
        {27.5, DragSignal::AmberOne, 3},   {28.0, DragSignal::AmberTwo, 2},
        {29.9, DragSignal::AmberThree, 1},
    };
    // The seconds are rounded up: at phase 5.2 there are 24.8 left, shown as 25. During green the
    // count is 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        const DragStartCycle cycle(CycleStart + c.phase);
        EXPECT_EQ(cycle.Cycle(), 56666667);
        // Doubles near 1.7 billion are about 2.4e-7 apart, so the phase cannot be compared
        // exactly.
        EXPECT_NEAR(cycle.PhaseSeconds(), c.phase, 1e-6);
        EXPECT_EQ(cycle.Signal(), c.signal);
        EXPECT_EQ(cycle.SecondsUntilStart(), c.secondsUntilStart);
    }
    EXPECT_NEAR(DragStartCycle(CycleStart + 27.25).SecondsIntoSignal(), 0.25, 1e-6);
    EXPECT_NEAR(DragStartCycle(CycleStart + 3.5).SecondsIntoSignal(), 3.5, 1e-6);
    // Times before zero round down to cycle -1, not towards 0.
    EXPECT_EQ(DragStartCycle(-1.0).Cycle(), -1);
}

TEST(DragLaneRunTest, AStagedCarLaunchedOnGreenIsTimedToTheFinish) {
    DragLaneRun run;
    run.Stage(7);
    // A car other than the staged one is refused and the lane keeps waiting for car 7.
    EXPECT_FALSE(run.CrossStart(8, 100.0, DragStartCycle(CycleStart + 1.25)));
    EXPECT_TRUE(run.CrossStart(7, 100.0, DragStartCycle(CycleStart + 1.25)));
    EXPECT_EQ(run.State(), DragRunState::Racing);
    EXPECT_NEAR(run.Reaction(), 1.25, 1e-6);

    run.Stage(9);  // a racing lane keeps its car
    EXPECT_FALSE(run.CrossFinish(9, 111.0));
    // A finish time before the start at 100 is refused, and the run stays open for the real one.
    EXPECT_FALSE(run.CrossFinish(7, 99.0));
    EXPECT_TRUE(run.CrossFinish(7, 111.084));
    EXPECT_EQ(run.State(), DragRunState::Finished);
    EXPECT_NEAR(run.Elapsed(), 11.084, 1e-9);

    run.Reset();
    EXPECT_EQ(run.State(), DragRunState::Empty);
    EXPECT_EQ(run.VehicleId(), 0);
}

TEST(DragLaneRunTest, CrossingOffGreenIsAFalseStart) {
    for (double phase : {28.0, 6.0, 15.0}) {
        SCOPED_TRACE(phase);
        DragLaneRun run;
        run.Stage(3);
        EXPECT_FALSE(run.CrossStart(3, 50.0, DragStartCycle(CycleStart + phase)));
        EXPECT_EQ(run.State(), DragRunState::FalseStart);
    }
    DragLaneRun unstaged;
    // Id 0 stands for no car, so staging it leaves the lane empty.
    unstaged.Stage(0);
    EXPECT_FALSE(unstaged.CrossStart(0, 50.0, DragStartCycle(CycleStart)));
    EXPECT_EQ(unstaged.State(), DragRunState::Empty);
}

}  // namespace
}  // namespace Tarmavion::DragRacing
