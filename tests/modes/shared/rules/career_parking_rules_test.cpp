/*
 * Checks when a parked car counts as inside its bay and what a delivery pays. Fits fills in a
 * perfect parking, so each case changes just the value under test. Target time and pay are single
 * calls whose bad inputs must still give usable numbers.
 */
#include "modes/shared/rules/career_parking_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace Tarmavion::Career {
namespace {

using engine::Vec2;
using engine::Vec3;

// Car holds half sizes while Bay holds full ones. That leaves 1.4 - 1.0 = 0.4 of room to each side
// and 2.8 - 2.3 = 0.5 at each end.
constexpr Vec3 Car{1.0f, 0.7f, 2.3f};
constexpr Vec2 Bay{2.8f, 5.6f};
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

bool Fits(Vec3 center = {}, Vec3 half = Car, float angle = 0.0f, Vec2 bay = Bay, float speed = 0.0f,
          float upright = 1.0f) {
    return CareerParkingRules::FitsBay(center, half, angle, bay, speed, upright);
}

TEST(CareerParkingRules, ACarFitsEitherWayAlongTheBayWithinTenDegrees) {
    EXPECT_TRUE(Fits({}, Car, 0.0f));
    EXPECT_TRUE(Fits({}, Car, 180.0f));
    EXPECT_TRUE(Fits({}, {0.5f, 0.7f, 1.0f}, 190.0f));
    EXPECT_TRUE(Fits({}, {0.5f, 0.7f, 1.0f}, -170.0f));
    EXPECT_FALSE(Fits({}, Car, 100.0f));
    // The small car makes the angle alone decide. At 10.5 degrees the full car would also reach
    // about 1.402 sideways, beyond the half width of 1.4.
    EXPECT_FALSE(Fits({}, {0.5f, 0.7f, 1.0f}, 10.5f));
}

TEST(CareerParkingRules, TheCarMustStandStillUprightAndInside) {
    EXPECT_FALSE(Fits({}, Car, 0, Bay, 0, 0.95f));
    EXPECT_TRUE(Fits({}, Car, 0, Bay, 0.35f));
    EXPECT_TRUE(Fits({}, Car, 0, Bay, -0.2f));
    EXPECT_FALSE(Fits({}, Car, 0, Bay, 0.36f));
    EXPECT_FALSE(Fits({0, 1.6f, 0}));
    // Touching the line still fits; a hair over it does not.
    EXPECT_TRUE(Fits({0.4f, 0, 0}));
    EXPECT_FALSE(Fits({0.401f, 0, 0}));
    EXPECT_TRUE(Fits({0, 0, 0.5f}));
    EXPECT_FALSE(Fits({0, 0, 0.51f}));
}

TEST(CareerParkingRules, DegenerateOrNonFiniteInputsNeverFit) {
    EXPECT_TRUE(Fits({}, {1.0f, 0.0f, 2.3f}));
    EXPECT_FALSE(Fits({}, {0.0f, 0.7f, 2.3f}));
    EXPECT_FALSE(Fits({}, Car, 0, {0.0f, 5.6f}));
    // Comparisons with NaN are false, so a check that only rejects values above a limit would let
    // it through.
    EXPECT_FALSE(Fits({NaN, 0, 0}));
    EXPECT_FALSE(Fits({}, Car, std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(Fits({}, Car, 0, Bay, NaN));
    EXPECT_FALSE(Fits({}, Car, 0, Bay, 0, NaN));
}

TEST(CareerParkingRules, TargetTimeAndPay) {
    EXPECT_FLOAT_EQ(CareerParkingRules::TargetSeconds(-5.0f), 45.0f);
    // The target is 45 s plus one second for each 8 m: 45 + 800 / 8 = 145. Negative and NaN
    // distances count as 0.
    EXPECT_FLOAT_EQ(CareerParkingRules::TargetSeconds(800.0f), 145.0f);
    EXPECT_FLOAT_EQ(CareerParkingRules::TargetSeconds(NaN), 45.0f);

    struct Case {
        float metres, seconds;
        int hits;
        float impact;
        int coins;
    };
    // The first time equals its target, 45 + 500 / 8 = 107.5. A NaN time lowers the pay from 4000
    // to 2600, and a NaN impact lowers it to 800, the same amount that 40 hits leave.
    for (const Case& c :
         {Case{500, 107.5f, 0, 0, 6000}, Case{1000, 0, 2, 4, 7820}, Case{0, 45, 0, 0, 4000},
          Case{3000, 0, 0, 0, 13800}, Case{200, 70, 1, 4, 4320}, Case{0, NaN, 0, 0, 2600},
          Case{0, 45, 0, NaN, 800}, Case{-50, 45, 40, 0, 800}}) {
        EXPECT_EQ(CareerParkingRules::RewardCoins(c.metres, c.seconds, c.hits, c.impact), c.coins)
            << c.metres << " m in " << c.seconds << " s";
    }
}

}  // namespace
}  // namespace Tarmavion::Career
