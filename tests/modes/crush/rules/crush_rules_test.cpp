/*
 * Pins the Crush rules to worked numbers: the first group covers scoring, from damage to a score
 * and then stars, together with the checks for moved pieces, crossed lines, ramps and fallen
 * mannequins. The second group covers feedback, where hit speed and loss set particle counts,
 * volume and camera kick. The functions are called with plain values and no scene, so a changed
 * threshold shows up here as a changed number. Many cases come in pairs on either side of a limit,
 * and moving a limit means moving both.
 */
#include <gtest/gtest.h>

#include <limits>

#include "modes/crush/rules/crush_feedback.h"
#include "modes/crush/rules/crush_scoring.h"

namespace Tarmavion {
namespace {

using namespace engine;

TEST(CrushScoringTest, StarsComeFromTheMeanOfWhatTheLevelHas) {
    struct Case {
        CrushScoring::LevelTally tally;
        float score;
        int stars;
    } cases[] = {
        {{.totalWeight = 10, .destruction = 59}, 59, 1},
        {{.totalWeight = 10, .destruction = 60}, 60, 2},
        {{.totalWeight = 10, .destruction = 89}, 89, 2},
        {{.totalWeight = 10, .destruction = 90}, 90, 3},
        {{.totalWeight = 10, .destruction = 90, .mannequins = 4, .mannequinsDown = 2}, 70, 2},
        {{.totalWeight = 10,
          .destruction = 100,
          .mannequins = 4,
          .mannequinsDown = 4,
          .rings = 3,
          .ringsCleared = 1},
         77.78f,
         2},
        {{.mannequins = 2, .mannequinsDown = 5}, 100, 3},
        {{.destruction = 100}, 0, 0},
        {{}, 0, 0},
    };
    // The mean runs over the parts a level has. Destruction 90 with 2 of 4 mannequins down is (90
    // + 50) / 2 = 70; adding rings at 1 of 3 to two full parts gives (100 + 100 + 33.33) / 3 =
    // 77.78. Five down out of two is held at 100, and destruction without any weight is left out,
    // so that level scores 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "expected score " << c.score);
        const float score = CrushScoring::Score(c.tally);
        EXPECT_NEAR(score, c.score, 0.01f);
        EXPECT_EQ(CrushScoring::Stars(score), c.stars);
    }
}

TEST(CrushScoringTest, NinetyNinePercentReadsAsAHundred) {
    // Shares are cut down, not rounded, so 98.9 reads 98. From 99 up the result jumps to 100, and
    // a total of zero gives 0 instead of a division by zero.
    EXPECT_EQ(CrushScoring::DestructionPercent(98.9, 100), 98);
    EXPECT_EQ(CrushScoring::DestructionPercent(99.2, 100), 100);
    EXPECT_EQ(CrushScoring::DestructionPercent(5.0, 0), 0);
    // Weights summed past what 32 bits hold still give a sane share.
    const std::int64_t huge = std::int64_t{std::numeric_limits<int>::max()} * 4;
    EXPECT_EQ(CrushScoring::DestructionPercent(static_cast<double>(huge) / 2, huge), 50);
    // A structure contributes its weight times the share lost: 3 / 10 * 50 = 15.
    EXPECT_FLOAT_EQ(CrushScoring::MeasureStructure(3, 10, 50), 15.0f);
    EXPECT_FLOAT_EQ(CrushScoring::MeasureStructure(0, 0, 50), 0.0f);
}

TEST(CrushScoringTest, APieceIsDestroyedFromAMoveOf28CentimetresOrATurnOf20Degrees) {
    const Pose setup{{0, 2, 3}, AngleAxis(30, Axis::Up)};
    // The turn is applied on top of a setup already yawed by 30 degrees, so the measure has to be
    // relative to the setup pose.
    const auto moved = [&](float metres, float degrees) {
        return Pose{setup.position + Vec3(metres, 0, 0),
                    setup.rotation * AngleAxis(degrees, Axis::Right)};
    };
    EXPECT_FALSE(CrushScoring::IsDisplaced(setup, setup));
    // Both values are just under their limits; they are judged separately and do not add up.
    EXPECT_FALSE(CrushScoring::IsDisplaced(setup, moved(0.27f, 19.0f)));
    EXPECT_TRUE(CrushScoring::IsDisplaced(setup, moved(0.28f, 0.0f)));
    EXPECT_TRUE(CrushScoring::IsDisplaced(setup, moved(0.0f, 20.01f)));
    // The same turn written with the opposite sign of every component.
    const Pose flipped{setup.position, -setup.rotation};
    // A quaternion and its negation are the same rotation. An angle taken from the signed dot
    // product would call this a full turn.
    EXPECT_FALSE(CrushScoring::IsDisplaced(setup, flipped));
}

TEST(CrushScoringTest, OnlyAForwardCrossingCountsAndGivesThePointOnTheMarker) {
    const Pose line{{10, 0, 50}, AngleAxis(90, Axis::Up)};  // faces +x
    const std::optional<Vec2> hit = CrushScoring::TryCrossForward(line, {9, 1, 53}, {11, 1, 53});
    ASSERT_TRUE(hit);
    // The height is kept as it is, and 53 - 50 gives 3 units to the side. The side is compared
    // without its sign.
    EXPECT_NEAR(hit->y, 1.0f, 1e-4f);
    EXPECT_NEAR(std::abs(hit->x), 3.0f, 1e-4f);
    EXPECT_FALSE(CrushScoring::TryCrossForward(line, {11, 1, 53}, {9, 1, 53}));
    // This move is forward but stops a unit short of the line; the next one ends exactly on it and
    // counts.
    EXPECT_FALSE(CrushScoring::TryCrossForward(line, {8, 1, 53}, {9, 1, 53}));
    EXPECT_TRUE(CrushScoring::TryCrossForward(line, {9, 1, 53}, {10, 1, 53}));
}

TEST(CrushScoringTest, ARampLaunchesAFastCarUpToItsLimits) {
    const CrushScoring::RampBoost ramp;
    EXPECT_FALSE(CrushScoring::LaunchChange(ramp, Axis::Forward, {0, 0, 2.9f}));
    // At 20 forward the ramp adds 6 ahead and 6.2 up.
    const std::optional<Vec3> fast = CrushScoring::LaunchChange(ramp, Axis::Forward, {0, 0, 20});
    ASSERT_TRUE(fast);
    EXPECT_NEAR(fast->z, 6.0f, 1e-4f);
    EXPECT_NEAR(fast->y, 6.2f, 1e-4f);
    // At 30 nothing is added ahead, and the lift only fills up to 6.2, so a car already rising at
    // 4 gets 2.2. Rising at 7 it has passed both limits and gets no launch.
    const std::optional<Vec3> rising = CrushScoring::LaunchChange(ramp, Axis::Forward, {0, 4, 30});
    ASSERT_TRUE(rising);
    EXPECT_NEAR(rising->z, 0.0f, 1e-4f);
    EXPECT_NEAR(rising->y, 2.2f, 1e-4f);
    EXPECT_FALSE(CrushScoring::LaunchChange(ramp, Axis::Forward, {0, 7, 30}));
}

TEST(CrushScoringTest, AMannequinIsDownWhenItLeansOrSinks) {
    EXPECT_FALSE(CrushScoring::IsKnockedDown(Axis::Up, 1.0f, 1.0f));
    EXPECT_TRUE(CrushScoring::IsKnockedDown(AngleAxis(50, Axis::Right) * Axis::Up, 1.0f, 1.0f));
    // Exactly 45 degrees still stands; the limit lies between that and 50.
    EXPECT_FALSE(CrushScoring::IsKnockedDown(AngleAxis(45, Axis::Right) * Axis::Up, 1.0f, 1.0f));
    EXPECT_TRUE(CrushScoring::IsKnockedDown(Axis::Up, 0.5f, 1.0f));
}

TEST(CrushFeedbackTest, ABurstGrowsWithTheSpeedOfTheHit) {
    struct Case {
        float speed;
        // Speed 0 gives the same counts as 3, so slow hits keep a minimum burst, while 30 reaches
        // the full 48 and 28.
        int dust, chips;
    } cases[] = {{3, 22, 13}, {12.5f, 35, 20}, {30, 48, 28}, {0, 22, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s");
        const float share = CrushFeedback::BurstShare(c.speed);
        EXPECT_EQ(CrushFeedback::BurstCount(share, 48, 500), c.dust);
        EXPECT_EQ(CrushFeedback::BurstCount(share, 28, 500), c.chips);
    }
    EXPECT_EQ(CrushFeedback::BurstCount(0.5f, 5, 100), 2);  // 2.5 goes to the even 2
    // The last argument caps the count: a full burst of 48 with room for 30 emits 30.
    EXPECT_EQ(CrushFeedback::BurstCount(1.0f, 48, 30), 30);
    EXPECT_NEAR(Length(CrushFeedback::InheritedVelocity({0, 0, 60}, 40)), 40.0f, 1e-4f);
    EXPECT_EQ(CrushFeedback::InheritedVelocity({0, 0, 20}, 40), Vec3(0, 0, 20));
}

TEST(CrushFeedbackTest, ImpactSoundsAreLouderForBiggerLossesAndNeverRepeat) {
    EXPECT_NEAR(CrushFeedback::ImpactVolume(2.4f, 1.0f), 0.95f, 1e-5f);
    EXPECT_NEAR(CrushFeedback::ImpactVolume(0.6f, 0.5f), 0.3f, 1e-5f);
    EXPECT_NEAR(CrushFeedback::ImpactVolume(9.0f, 1.0f), 0.95f, 1e-5f);
    // The last argument is the clip played before. Drawing clip 1 again moves on to 0, but a lone
    // clip has to repeat, and an empty set gives -1.
    EXPECT_EQ(CrushFeedback::PickClip(1, 2, 1), 0);
    EXPECT_EQ(CrushFeedback::PickClip(1, 2, 0), 1);
    EXPECT_EQ(CrushFeedback::PickClip(0, 1, 0), 0);
    EXPECT_EQ(CrushFeedback::PickClip(0, 0, 0), -1);
}

TEST(CrushFeedbackTest, TheCameraKickPeaksEarlyAndEnds) {
    EXPECT_EQ(CrushFeedback::KickStrength(0.07f), 0.0f);
    const float strength = CrushFeedback::KickStrength(1.2f);
    EXPECT_FLOAT_EQ(strength, 0.5f);
    float peak = 0.0f, peakAt = 0.0f;
    // Sampling once per millisecond finds the peak near 0.08 s, a third of the 0.24 s kick.
    for (int ms = 0; ms < 240; ++ms) {
        const float amount = CrushFeedback::KickAmount(ms / 1000.0, 0.24f, strength);
        if (amount > peak) peak = amount, peakAt = ms / 1000.0f;
    }
    EXPECT_NEAR(peakAt, 0.08f, 0.01f);
    // A negative amount marks the end, which a plain zero could not be told apart from.
    EXPECT_LT(CrushFeedback::KickAmount(0.24, 0.24f, strength), 0.0f);
}

}  // namespace
}  // namespace Tarmavion
