/*
 * Feeds hand-made motion samples to a snapshot timeline and checks the pose it plays back, then
 * checks a step-counting clock against wall time. Each timeline test pushes batches stamped with a
 * local arrival time and evaluates at a later local time, so the expected poses depend on both the
 * sender's clock and the arrival times. The long circle run repeats this with simulated delay and
 * loss, while the clock test stands alone.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/random.h"
#include "wire/motion/fixed_network_clock.h"
#include "wire/motion/snapshot_timeline.h"

using namespace engine;
using namespace QRX::Multiplayer;
using Samples = std::vector<VehicleMotionSample>;

namespace {

constexpr PlaybackSettings shipped{100, 100, 350, 250, 20, 0.1f, 1000, 1};

/// A car at 10 m/s along +z, sampled every 100 ms.
VehicleMotionSample Straight(int sequence, bool teleport = false) {
    VehicleMotionSample sample;
    sample.Sequence = sequence;
    sample.SenderTimeMs = sequence * 100;
    // One metre per sequence number matches 10 m/s over 100 ms, so interpolated and extrapolated
    // positions agree and z reads directly as sender time / 100.
    sample.Position.z = sequence;
    sample.LinearVelocity.z = 10;
    sample.IsTeleport = teleport;
    return sample;
}

TEST(Timeline, ItOrdersSamplesAndDropsRepeatsAndTheOldest) {
    SnapshotTimeline timeline(2, shipped);
    timeline.PushBatch(Samples{Straight(5), Straight(3), Straight(4), Straight(4), Straight(0)},
                       1000, false);
    // Sequences 3, 4 and 5 remain: the second 4 and the 0 are not kept.
    EXPECT_EQ(timeline.Count(), 3);
    InterpolatedVehiclePose pose;
    ASSERT_TRUE(timeline.TryEvaluate(950, pose));
    // Sample 5 (sender time 500) arrived at 1000, so local 950 maps to 450; playing 100 ms behind
    // gives 350, halfway between samples 3 and 4. The newest sample is then 500 - 350 = 150 ms
    // ahead.
    EXPECT_FLOAT_EQ(pose.Position.z, 3.5f);
    EXPECT_EQ(timeline.BufferedAheadMs(), 150);

    timeline.PushBatch(Samples{Straight(6), Straight(7), Straight(2)}, 1200, false);
    EXPECT_EQ(timeline.Count(), 4);
    timeline.TryEvaluate(950, pose);
    // Playback still wants 350, but 4 is now the oldest sample held, so the pose stops at it
    // instead of extrapolating backwards.
    EXPECT_EQ(pose.Position.z, 4.0f);
}

TEST(Timeline, TeleportsDropWhatCameBeforeAndRebaseOnce) {
    SnapshotTimeline timeline(32, shipped);
    timeline.PushBatch(Samples{Straight(1), Straight(2, true), Straight(3, true), Straight(4)}, 400,
                       false);
    EXPECT_EQ(timeline.Count(), 2);
    // Two teleports in one batch count as a single rebase, and only the first evaluation
    // afterwards reports it.
    EXPECT_EQ(timeline.PlaybackRebaseCount(), 1);
    InterpolatedVehiclePose pose;
    for (bool rebased : {true, false}) {
        timeline.TryEvaluate(400, pose);
        EXPECT_EQ(timeline.LastEvaluationRebased(), rebased);
    }
}

TEST(Timeline, ASilentCarCoastsForTheCapAndThenStands) {
    SnapshotTimeline timeline(32, shipped);
    timeline.PushBatch(Samples{Straight(1)}, 100, false);
    InterpolatedVehiclePose pose;
    timeline.TryEvaluate(600, pose);
    // Playback time is 600 - 100 = 500, which is 400 ms past the only sample. The full gap is
    // reported, yet position advances for just 250 ms: 1 + 10 * 0.25 = 3.5. The speed's exponent
    // equals the remaining 150 ms over 250.
    EXPECT_EQ(pose.ExtrapolationMs, 400);
    EXPECT_FLOAT_EQ(pose.Position.z, 3.5f);
    EXPECT_FLOAT_EQ(pose.LinearVelocity.z, 10 * std::exp(-0.6f));
}

// A car rounds a 100 m circle at 108 km/h while the sender's clock wraps. It uploads two samples
// every 200 ms; each packet takes 40 to 120 ms, and one in twenty is lost.
TEST(Timeline, UnderJitterAndLossACarNeverStepsBackwards) {
    constexpr float radius = 100, speed = 30;
    // The sender's clock starts 65,536 ms before the 32-bit wrap, so it wraps a little past
    // halfway through the run.
    constexpr std::uint32_t senderStart = 0xFFFF0000, localStart = 12345;
    const auto truth = [&](float ms) {
        const Quat turn = Euler(0, ms / 1000 * speed / radius * RadToDeg, 0);
        return VehicleMotion{turn * Axis::Left * radius, turn, turn * Axis::Forward * speed,
                             Axis::Up * (speed / radius)};
    };

    // A fixed seed repeats the same losses and delays on every run.
    Random random(11);
    std::multimap<int, Samples> inFlight;
    for (int ms = 200; ms <= 120'000; ms += 200) {
        if (random.Chance(0.05f)) continue;
        Samples batch;
        for (int at : {ms - 100, ms}) batch.push_back({truth(at), at / 100, senderStart + at});
        inFlight.emplace(ms + random.Int(40, 121), batch);
    }

    SnapshotTimeline timeline(32, shipped);
    InterpolatedVehiclePose pose, previous;
    float worstOffCourse = 0, worstBackStep = 0;
    for (int ms = 0; ms < 120'000; ms += 16) {
        // Packets are delivered before evaluating and stamped with their own arrival time, not the
        // frame's, so the 16 ms frame step adds no extra jitter.
        for (; !inFlight.empty() && inFlight.begin()->first <= ms;
             inFlight.erase(inFlight.begin())) {
            timeline.PushBatch(inFlight.begin()->second, localStart + inFlight.begin()->first,
                               false);
        }
        if (!timeline.TryEvaluate(localStart + ms, pose)) continue;
        // The first second is left out of the measurements, though previous is still updated so
        // the first comparison has a real pose.
        if (ms > 1000) {
            worstBackStep = std::max(worstBackStep, -Dot(pose.Position - previous.Position,
                                                         pose.Rotation * Axis::Forward));
            // This measures only radial error; lag along the circle does not show up here.
            worstOffCourse = std::max(worstOffCourse, std::abs(Length(pose.Position) - radius));
        }
        previous = pose;
    }
    RecordProperty("worstOffCourseMetres", std::to_string(worstOffCourse));
    EXPECT_LE(worstBackStep, 0.0f);
    EXPECT_LT(worstOffCourse, 0.3f);
    EXPECT_EQ(timeline.PlaybackRebaseCount(), 0);
}

TEST(FixedClock, ItCountsStepsButStaysNearTheWallClock) {
    FixedNetworkClock clock;
    EXPECT_EQ(clock.Advance(1000, 0.0166f), 1000u);
    EXPECT_EQ(clock.Advance(1000, 0.0166f), 1016u);
    EXPECT_EQ(clock.Advance(1020, 0.0166f), 1033u);
    // Three steps of 16.6 ms would give 1049, so the result is held to 20 ms ahead of the wall
    // clock.
    EXPECT_EQ(clock.Advance(1020, 0.0166f), 1040u);
    EXPECT_EQ(clock.Advance(1150, NAN), 1150u);
    EXPECT_EQ(clock.ClampCount(), 1);
    EXPECT_EQ(clock.ReanchorCount(), 1);
}

}  // namespace
