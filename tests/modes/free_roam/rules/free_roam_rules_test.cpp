/*
 * Exercises the free roam rules as plain calculations, with no scene or clock: positions,
 * distances and times in seconds are passed in as arguments. Most rules are single calls compared
 * with a table of edge values. ChallengeRun and JumpTracker keep state between calls, so their
 * tests feed times in order. A run goes from countdown to running through Tick, and then ends
 * through a checkpoint, a smash, the time limit or Fail. Once ended, it ignores further events.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "modes/free_roam/rules/airdrop_rules.h"
#include "modes/free_roam/rules/challenge_rules.h"
#include "modes/free_roam/rules/challenge_texts.h"
#include "modes/free_roam/rules/city_reward_rules.h"

namespace Tarmavion::FreeRoam {
namespace {

using engine::Vec3;
using Kind = ChallengeKind;

// The highest threshold met decides, even if an easier one is missed: 500 against {600, 400, 450}
// fails the first but meets the third, so three stars. Trial scores are times, where lower is
// better: 61200 is within 65000 but not 55000, so two. Lists with fewer than three values give no
// stars.
TEST(ChallengeRulesTest, StarsCountTheHighestRequirementMet) {
    struct Case {
        Kind kind;
        int score;
        std::vector<int> thresholds;
        int stars;
    } cases[] = {
        {Kind::Radar, 0, {1, 2, 3}, 0},
        {Kind::Radar, 2, {1, 2, 3}, 2},
        {Kind::Radar, 500, {600, 400, 450}, 3},
        {Kind::Radar, 430, {300, 420, 520}, 2},
        {Kind::Trial, 61200, {80000, 65000, 55000}, 2},
        {Kind::Trial, 90000, {80000, 65000, 55000}, 0},
        {Kind::Destruction, 12, {4, 8}, 0},
        {Kind::Destruction, 12, {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChallengeRules::Stars(c.kind, c.score, c.thresholds), c.stars) << c.score;
}

TEST(ChallengeRulesTest, BestScoresCoinsAndXp) {
    // A best score of 0 means none is stored yet, so a first trial time of 50000 beats it although
    // lower times win. For radar the higher score wins, and 0 does not beat 0.
    EXPECT_TRUE(ChallengeRules::IsBetter(Kind::Trial, 50000, 0));
    EXPECT_FALSE(ChallengeRules::IsBetter(Kind::Trial, 50000, 49000));
    EXPECT_TRUE(ChallengeRules::IsBetter(Kind::Trial, 48000, 49000));
    EXPECT_TRUE(ChallengeRules::IsBetter(Kind::Radar, 540, 440));
    EXPECT_FALSE(ChallengeRules::IsBetter(Kind::Radar, 0, 0));

    // Pay covers newly gained stars only: (3 - 2) * 1500. Going from 3 to 2 pays nothing.
    EXPECT_EQ(ChallengeRules::ImprovementCoins(2, 3, 1500), 1500);
    EXPECT_EQ(ChallengeRules::ImprovementCoins(3, 2, 1500), 0);
    // Star counts are clamped to 0 and 3 before subtracting, so -1 to 5 pays 3 * 1500 = 4500. A
    // negative price per star pays 0.
    EXPECT_EQ(ChallengeRules::ImprovementCoins(-1, 5, 1500), 4500);
    EXPECT_EQ(ChallengeRules::ImprovementCoins(0, 2, -10), 0);

    EXPECT_EQ(ChallengeRules::CompletionXp(0), 0);
    EXPECT_EQ(ChallengeRules::CompletionXp(2), 50);
    // An excessive star count does not scale the pay: seven stars give 60, just 10 more than two.
    EXPECT_EQ(ChallengeRules::CompletionXp(7), 60);
}

TEST(ChallengeRulesTest, ThresholdsAreInTheScoresUnitAndSafeOnShortLists) {
    const std::vector<int> trial{80, 65, 55};
    // Trial limits are listed in seconds while scores are in milliseconds, so 80 becomes 80000.
    // Without the conversion Stars would compare different units.
    EXPECT_EQ(ChallengeRules::ScoreThresholds(Kind::Trial, trial),
              (std::vector<int>{80000, 65000, 55000}));
    // An index past the end reads the last value and a negative one reads the first. An empty list
    // gives 0.
    EXPECT_EQ(ChallengeRules::Threshold(Kind::Radar, {300, 420}, 2), 420);
    EXPECT_EQ(ChallengeRules::Threshold(Kind::Radar, {300, 420}, -4), 300);
    EXPECT_EQ(ChallengeRules::Threshold(Kind::Radar, {}, 1), 0);
    // Multiplying INT_MAX by 1000 would overflow an int, so the result stays at INT_MAX.
    EXPECT_EQ(ChallengeRules::Threshold(Kind::Trial, {INT_MAX}, 0), INT_MAX);

    // Three values always, clamped to the list; a list shorter than three is not rated at all.
    EXPECT_EQ(ChallengeRules::ScoreThresholds(Kind::Trial, {80, 65}),
              (std::vector<int>{80000, 65000, 65000}));
    EXPECT_EQ(ChallengeRules::ScoreThresholds(Kind::Radar, {1, 2, 3, 4}),
              (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ChallengeRules::ScoreThresholds(Kind::Radar, {}), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(ChallengeRules::Rated({300, 420}));
    EXPECT_TRUE(ChallengeRules::Rated({300, 420, 520}));
}

TEST(ChallengeRulesTest, BeaconAndCheckpointReach) {
    const Vec3 start{10, 5, 10};
    // The radius is measured on the ground and includes its edge: 17 - 10 = 7. Height has a limit
    // of its own: 3.9 above passes, 4 below does not.
    EXPECT_TRUE(ChallengeRules::BeaconContains(start, 7, {17, 8.9f, 10}));
    EXPECT_FALSE(ChallengeRules::BeaconContains(start, 7, {17.1f, 5, 10}));
    EXPECT_FALSE(ChallengeRules::BeaconContains(start, 7, {10, 1, 10}));

    const Vec3 camera{0, 0, 50};
    // Two samples far apart on either side of the camera still pass it.
    EXPECT_TRUE(ChallengeRules::Reached(camera, 9, {3, 0, 0}, {3, 0, 100}));
    // The path runs 10 to the side of the camera, outside the radius of 9. The next one passes 7
    // above it, within 9, and still fails because height is limited separately.
    EXPECT_FALSE(ChallengeRules::Reached(camera, 9, {10, 0, 0}, {10, 0, 100}));
    EXPECT_FALSE(ChallengeRules::Reached(camera, 9, {0, 7, 0}, {0, 7, 100}));
    // A car that stands still is tested where it stands.
    EXPECT_TRUE(ChallengeRules::Reached(camera, 9, {0, 0, 45}, {0, 0, 45}));
    EXPECT_FALSE(ChallengeRules::Reached(camera, 9, {0, 0, 0}, {0, 0, 0}));
}

TEST(ChallengeRunTest, RefusesDataItCannotRun) {
    // The arguments are kind, checkpoints, targets, time limit, countdown and current time. A
    // radar run needs checkpoints, a destruction run needs targets, and a limit of 0 is refused
    // too.
    EXPECT_THROW(ChallengeRun(Kind::Radar, 0, 0, 90, 3, 0), std::out_of_range);
    EXPECT_THROW(ChallengeRun(Kind::Destruction, 0, 0, 90, 3, 0), std::out_of_range);
    EXPECT_THROW(ChallengeRun(Kind::Trial, 12, 0, 0, 3, 0), std::out_of_range);
    EXPECT_NO_THROW(ChallengeRun(Kind::Destruction, 0, 12, 90, 3, 0));
}

TEST(ChallengeRunTest, CountsDownRunsAndTimesOutOnTheLimit) {
    // Begun at 10 with a countdown of 3, the run starts at 13; at 11.5 there is 1.5 left.
    ChallengeRun run(Kind::Radar, 4, 0, 90, 3, 10);
    EXPECT_EQ(run.State(), ChallengeState::Countdown);
    EXPECT_DOUBLE_EQ(run.CountdownLeft(11.5), 1.5);
    // Even the right checkpoint is refused during the countdown.
    EXPECT_FALSE(run.PassCheckpoint(0, 110, 12));
    EXPECT_FALSE(run.Tick(12.9));
    // One change a call: a late first tick starts the run and times it out on the next.
    EXPECT_TRUE(run.Tick(200));
    EXPECT_EQ(run.State(), ChallengeState::Running);
    // The start counts as 13, not as the late tick's 200. Otherwise no time would have passed here
    // and the run could not time out.
    EXPECT_TRUE(run.Tick(200));
    EXPECT_EQ(run.State(), ChallengeState::Failed);
    EXPECT_EQ(run.FailReason(), "time_limit");
    // Elapsed time stops at the end of the run, so asking at 300 still gives the limit of 90.
    EXPECT_DOUBLE_EQ(run.Elapsed(300), 90);
    EXPECT_EQ(run.Score(), 0);
    EXPECT_FALSE(run.Tick(400));

    // Without a countdown the run is already running when constructed, and no Tick is needed
    // first.
    ChallengeRun quick(Kind::Trial, 2, 0, 90, 0, 5);
    EXPECT_EQ(quick.State(), ChallengeState::Running);
    EXPECT_DOUBLE_EQ(quick.StartTime(), 5);
}

TEST(ChallengeRunTest, RadarSumsTheCamerasInOrder) {
    ChallengeRun run(Kind::Radar, 4, 0, 90, 3, 0);
    run.Tick(3);
    // Passing the second camera first changes nothing: the next index stays 0 and no speed is
    // added.
    EXPECT_FALSE(run.PassCheckpoint(1, 110, 4));
    EXPECT_EQ(run.NextCheckpoint(), 0);
    EXPECT_EQ(run.SpeedSum(), 0);
    // A negative speed counts as 0 but still passes the camera, so the sum is 110 + 0 + 110 + 110
    // = 330. The times are 4 to 7, which makes 7 the finish.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(run.PassCheckpoint(i, i == 1 ? -20 : 110, 4 + i));
    EXPECT_EQ(run.State(), ChallengeState::Finished);
    EXPECT_EQ(run.Score(), 330);
    EXPECT_EQ(run.LastSpeed(), 110);
    EXPECT_DOUBLE_EQ(run.FinishedAt(), 7);
}

TEST(ChallengeRunTest, TrialScoresMillisecondsFromTheEndOfTheCountdown) {
    ChallengeRun run(Kind::Trial, 2, 0, 90, 3, 10);
    // This tick at 10 + 3 ends the countdown; without it both checkpoints would be refused.
    run.Tick(13);
    run.PassCheckpoint(0, 0, 40);
    // Subtracting 13 again may not give exactly 61.2 in floating point, so simply cutting off the
    // fraction could lose a millisecond.
    run.PassCheckpoint(1, 0, 13 + 61.2);
    EXPECT_EQ(run.Score(), 61200);

    ChallengeRun instant(Kind::Trial, 1, 0, 90, 0, 10);
    instant.PassCheckpoint(0, 0, 10);
    // A finish in no time scores 1, since a stored 0 would read as no best score in IsBetter.
    EXPECT_EQ(instant.Score(), 1);
}

TEST(ChallengeRunTest, DestructionFinishesOnTheLastTargetOrTheClockWithAnySmash) {
    ChallengeRun all(Kind::Destruction, 0, 2, 90, 0, 0);
    EXPECT_FALSE(all.PassCheckpoint(0, 100, 1));
    EXPECT_TRUE(all.Smash(1));
    EXPECT_TRUE(all.Smash(2));
    EXPECT_EQ(all.State(), ChallengeState::Finished);
    // The second smash already ended the run, so a third is refused and the score stays 2.
    EXPECT_FALSE(all.Smash(3));
    EXPECT_EQ(all.Score(), 2);

    ChallengeRun some(Kind::Destruction, 0, 12, 90, 0, 0);
    for (int i = 0; i < 5; ++i) some.Smash(i);
    // The tick comes late at 95, yet the finish is recorded at the limit of 90. With five targets
    // smashed, running out of time finishes the run and does not fail it.
    EXPECT_TRUE(some.Tick(95));
    EXPECT_EQ(some.State(), ChallengeState::Finished);
    EXPECT_EQ(some.Score(), 5);
    EXPECT_DOUBLE_EQ(some.FinishedAt(), 90);

    ChallengeRun none(Kind::Destruction, 0, 12, 90, 0, 0);
    // Reaching exactly 90 is already out of time, and with nothing smashed the run fails.
    none.Tick(90);
    EXPECT_EQ(none.FailReason(), "time_limit");
}

TEST(ChallengeRunTest, FailingInTheCountdownEndsAtTheStartMoment) {
    ChallengeRun run(Kind::Radar, 4, 0, 90, 3, 10);
    // Fail takes no time, so the end is set to the start moment, 13. That makes elapsed time 0 and
    // leaves all 90 seconds remaining, whatever time is asked for.
    run.Fail("cancelled");
    EXPECT_EQ(run.State(), ChallengeState::Failed);
    EXPECT_EQ(run.FailReason(), "cancelled");
    EXPECT_DOUBLE_EQ(run.Elapsed(50), 0);
    EXPECT_DOUBLE_EQ(run.Remaining(50), 90);
    // The first reason is kept; a second Fail on an ended run has no effect.
    run.Fail("left_vehicle");
    EXPECT_EQ(run.FailReason(), "cancelled");
}

TEST(ChallengeTextsTest, ClocksCutToTenthsAndCoinsGroupByThinSpaces) {
    // Rounding would turn 61.26 into 1:01.3 and 659.99 into 11:00.0, showing time that has not
    // passed. Negative times show as zero.
    const std::pair<double, const char*> clocks[] = {
        {61.26, "1:01.2"}, {7.0, "0:07.0"}, {-3.0, "0:00.0"}, {0.09, "0:00.0"}, {659.99, "10:59.9"},
    };
    for (const auto& [seconds, text] : clocks) EXPECT_EQ(ChallengeTexts::Time(seconds), text);
    EXPECT_EQ(ChallengeTexts::Coins(950), "950");
    EXPECT_EQ(ChallengeTexts::Coins(1500), "1\u2009500");
    EXPECT_EQ(ChallengeTexts::Coins(1234567), "1\u2009234\u2009567");
}

TEST(AirdropRulesTest, RollsSplitIntoThreeCrates) {
    // The pairs 49 and 50, 87 and 88 sit on both sides of the band edges. Rolls outside the
    // expected range fall into the first or last band.
    struct Case {
        int roll, coins, xp;
        bool rare;
    } cases[] = {{-5, 750, 25, false},  {49, 750, 25, false},  {50, 250, 100, false},
                 {87, 250, 100, false}, {88, 2500, 150, true}, {1000, 2500, 150, true}};
    for (const Case& c : cases) {
        const AirdropReward reward = AirdropRules::Roll(c.roll);
        EXPECT_EQ(reward.Coins, c.coins) << c.roll;
        EXPECT_EQ(reward.Xp, c.xp) << c.roll;
        EXPECT_EQ(reward.Rare, c.rare) << c.roll;
    }
}

TEST(AirdropRulesTest, SpotsInTheBandFirstThenTheNearestFarEnough) {
    // Only 200 and 300 lie in the band, and the roll wraps around those two: 3 % 2 = 1 picks the
    // second, at index 2 of the full list.
    EXPECT_EQ(AirdropRules::PickSpot({100, 200, 300, 500}, 3), 2);
    EXPECT_EQ(AirdropRules::PickSpot({100, 200, 300, 500}, -4), 1);
    EXPECT_EQ(AirdropRules::PickSpot({150, 450}, 1), 1);
    // INT_MIN has no positive counterpart in an int, so making the roll positive by negating it
    // would overflow.
    EXPECT_EQ(AirdropRules::PickSpot({100, 200, 300, 500}, INT_MIN), 1);
    // With nothing in the band, the nearest spot that is far enough wins, here 80. In the next
    // list two spots tie at 80 and the first is taken. Spots at 10 and 70 are too close, which
    // gives -1.
    EXPECT_EQ(AirdropRules::PickSpot({100, 80, 500}, 7), 1);
    EXPECT_EQ(AirdropRules::PickSpot({600, 80, 80}, 7), 1);
    EXPECT_EQ(AirdropRules::PickSpot({10, 70}, 0), -1);
    EXPECT_EQ(AirdropRules::PickSpot({}, 0), -1);
}

TEST(AirdropRulesTest, CrateFallsAndIsReachedNearTheGround) {
    // The fall takes 9 s and slows towards the ground: at half the time a quarter of the height is
    // left, 110 * 0.5 * 0.5 = 27.5. Times outside the fall are clamped to its ends.
    EXPECT_FLOAT_EQ(AirdropRules::FallHeight(110, 4.5f), 27.5f);
    EXPECT_FLOAT_EQ(AirdropRules::FallHeight(110, 9), 0);
    EXPECT_FLOAT_EQ(AirdropRules::FallHeight(110, 20), 0);
    EXPECT_FLOAT_EQ(AirdropRules::FallHeight(110, -1), 110);
    // 2.5 m above the ground about 7.65 s after the drop.
    EXPECT_GT(AirdropRules::FallHeight(110, 7.6f), 2.5f);
    EXPECT_LE(AirdropRules::FallHeight(110, 7.65f), 2.5f);

    const Vec3 target{100, 10, 100};
    // The car is only 3 to the side but 5 below the target, so the height difference rules it out.
    // On level ground 4.9 is near enough and 5.1 is not.
    EXPECT_FALSE(AirdropRules::InReach(target, 0, {103, 5, 100}));
    EXPECT_TRUE(AirdropRules::InReach(target, 0, {104.9f, 10, 100}));
    // The car stands right on the target, but the crate is still 3 up, too high to reach.
    EXPECT_FALSE(AirdropRules::InReach(target, 3, {100, 10, 100}));
    EXPECT_FALSE(AirdropRules::InReach(target, 0, {105.1f, 10, 100}));
}

TEST(JumpTrackerTest, PaysByAirtimeFollowingTheFormula) {
    // Pay rises in steps at 0.9, 1.5 and 2.0 seconds and stays at 30 after that. Xp does not apply
    // the upper airtime limit; Sample does that.
    struct Case {
        double air;
        int xp;
    } cases[] = {{0.85, 0}, {0.9, 10}, {1.3, 10}, {1.4, 10}, {1.5, 20},
                 {1.9, 20}, {2.0, 30}, {5, 30},   {8.5, 30}};
    for (const Case& c : cases) EXPECT_EQ(JumpTracker::Xp(c.air), c.xp) << c.air;
}

TEST(JumpTrackerTest, ReportsOnlyUprightLandingsWithinTheLimits) {
    JumpTracker jump;
    EXPECT_EQ(jump.Sample(true, true, 0), 0);
    // Take-off is timed from this first sample off the ground, so landing at 3 gives 2 seconds.
    // The tilted sample in mid-air does no harm, as only the landing must be upright.
    EXPECT_EQ(jump.Sample(false, true, 1), 0);
    EXPECT_EQ(jump.Sample(false, false, 2), 0);
    EXPECT_DOUBLE_EQ(jump.Sample(true, true, 3), 2);
    // A landing is reported once; staying on the ground gives 0 again.
    EXPECT_EQ(jump.Sample(true, true, 4), 0);

    const auto land = [](double air, bool upright) {
        JumpTracker t;
        t.Sample(false, true, 10);
        return t.Sample(true, upright, 10 + air);
    };
    EXPECT_EQ(land(2, false), 0);
    EXPECT_EQ(land(0.85, true), 0);
    EXPECT_EQ(land(8.5, true), 0);
    EXPECT_DOUBLE_EQ(land(8, true), 8);

    jump.Sample(false, true, 10);
    // Reset forgets the take-off at 10, so the landing at 12 has no jump to report.
    jump.Reset();
    EXPECT_EQ(jump.Sample(true, true, 12), 0);
}

TEST(CityRewardRulesTest, LandmarksAndSmashables) {
    const Vec3 centre{0, 20, 0};
    // Ground distance and height are tested apart: 30 out and 20 down passes, although the
    // straight distance is about 36. At 25 down it fails.
    EXPECT_TRUE(LandmarkRules::Contains(centre, 30, {30, 0, 0}));
    EXPECT_FALSE(LandmarkRules::Contains(centre, 30, {30, -5, 0}));
    // Each axis is below 30, but the distance is 21.3 * 1.414, about 30.1, so a circle is tested
    // and not a square.
    EXPECT_FALSE(LandmarkRules::Contains(centre, 30, {21.3f, 20, 21.3f}));

    EXPECT_TRUE(SmashableRules::Hits({3, 0, 0}));
    EXPECT_FALSE(SmashableRules::Hits({2, 0, 0}));

    // Forward speed is scaled, 20 * 0.85 = 17, while the lift is a quarter of the unscaled speed,
    // 20 / 4 = 5. The lift is kept between 1.5 and 6, as the speeds 2 and 40 show.
    const Vec3 launched = SmashableRules::LaunchVelocity({20, 0, 0}, 0.85f);
    EXPECT_FLOAT_EQ(launched.x, 17);
    EXPECT_FLOAT_EQ(launched.y, 5);
    EXPECT_FLOAT_EQ(SmashableRules::LaunchVelocity({2, 0, 0}, 1).y, 1.5f);
    EXPECT_FLOAT_EQ(SmashableRules::LaunchVelocity({40, 0, 0}, 1).y, 6);
    EXPECT_FLOAT_EQ(SmashableRules::SpinSpeed(1), 2);
    EXPECT_FLOAT_EQ(SmashableRules::SpinSpeed(10), 4);
    EXPECT_FLOAT_EQ(SmashableRules::SpinSpeed(40), 9);

    // With the flag false the distance is not considered, so even two equal points allow a
    // respawn. With it true, at least 60 must lie between them.
    EXPECT_TRUE(SmashableRules::MayRespawn(false, {}, {}));
    EXPECT_FALSE(SmashableRules::MayRespawn(true, {59, 0, 0}, {}));
    EXPECT_TRUE(SmashableRules::MayRespawn(true, {60, 0, 0}, {}));

    using K = SmashableRules::Kind;
    EXPECT_EQ(SmashableRules::PayFor(K::RewardBoard).Coins, 250);
    EXPECT_EQ(SmashableRules::PayFor(K::RewardBoard).Xp, 10);
    EXPECT_EQ(SmashableRules::PayFor(K::XpBoard).Coins, 0);
    EXPECT_EQ(SmashableRules::PayFor(K::XpBoard).Xp, 50);
    EXPECT_EQ(SmashableRules::PayFor(K::Prop).Xp, 5);
}

}  // namespace
}  // namespace Tarmavion::FreeRoam
