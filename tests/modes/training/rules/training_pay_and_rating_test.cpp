/*
 * Checks, row by row, the coins paid for a level and the stars given for a parking run, two rules
 * that work on their arguments alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "modes/training/rules/parking_run_rating.h"
#include "modes/training/rules/training_level_rewards.h"

namespace Tarmavion {
namespace {

TEST(TrainingLevelRewardsTest, PaysPerStarAndDoublesFromTheEighthLevel) {
    // Levels count from 0, so index 7 is the eighth: 3 stars at 1000 each, doubled, make 6000.
    // Stars past three pay as three, and a negative level pays nothing.
    struct Case {
        int level, stars, parking, crush;
    } cases[] = {
        {0, 1, 1000, 500},   {0, 3, 3000, 1500}, {6, 2, 2000, 1000}, {7, 3, 6000, 3000},
        {19, 5, 6000, 3000}, {0, 0, 0, 0},       {-1, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", stars " << c.stars);
        EXPECT_EQ(TrainingLevelRewards::ParkingCoins(c.level, c.stars), c.parking);
        EXPECT_EQ(TrainingLevelRewards::CrushCoins(c.level, c.stars), c.crush);
    }
}

TEST(TrainingLevelRewardsTest, AHugeRateSaturatesInsteadOfWrapping) {
    const int most = std::numeric_limits<int>::max();
    // Level 9 pays double, so the true amount is about three times what an int holds.
    EXPECT_EQ(TrainingLevelRewards::Calculate(9, 3, most / 2), most);
}

TEST(ParkingRunRatingTest, StarsFallWithTimeAndHits) {
    // Time and hits each set a ceiling and the lower one counts: 37.0 s of 45 with one hit stays
    // at two stars instead of losing another.
    struct Case {
        bool passed;
        int limit;
        float elapsed;
        int hits, stars;
    } cases[] = {
        {true, 60, 40.0f, 0, 3}, {true, 60, 40.1f, 0, 2}, {true, 60, 50.0f, 0, 2},
        {true, 60, 50.1f, 0, 1}, {true, 45, 30.0f, 0, 3}, {true, 45, 30.1f, 0, 2},
        {true, 45, 37.0f, 0, 2}, {true, 45, 37.5f, 0, 1}, {true, 45, 10.0f, 1, 2},
        {true, 45, 37.0f, 1, 2}, {true, 45, 37.1f, 1, 1}, {true, 45, 5.0f, 2, 1},
        {false, 60, 5.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.limit << " s limit, " << c.elapsed << " s, " << c.hits << " hits");
        EXPECT_EQ(ParkingRunRating::RateRun(c.passed, c.limit, c.elapsed, c.hits), c.stars);
    }
    EXPECT_EQ(ParkingRunRating::ThreeStarTime(45), 30);
    // Five sixths of 45 is 37.5, cut to whole seconds, which is why 37.5 s earns one star.
    EXPECT_EQ(ParkingRunRating::TwoStarTime(45), 37);
}

}  // namespace
}  // namespace Tarmavion
