/*
 * Checks how a slide turns into coins: the rules give a rate for one moment, and the session adds
 * rate times time, raised by a growing multiplier, into a chain. A pause keeps the chain open for
 * a short grace, after which Tick itself returns the payout; End pays it out by hand. The sums are
 * worked out for long and short ticks alike, since the result must not depend on the frame rate.
 */
#include <gtest/gtest.h>

#include <limits>

#include "modes/drift/rules/drift_reward_rules.h"
#include "modes/drift/rules/drift_reward_session.h"

namespace Tarmavion::Drifting {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(DriftRewardRulesTest, RateNeedsASlideFastAndWideEnoughOnTheGround) {
    struct Case {
        float forward, sideways, upright;
        int wheels;
        double rate;
    } cases[] = {
        {20.0f, 0.0f, 1.0f, 4, 0.0},                                    // straight ahead
        {-6.95f, 1.87f, 1.0f, 4, 0.0},                                  // reversing
        {6.95f, 1.87f, 1.0f, 1, 0.0},                                   // one wheel down
        {6.95f, 1.87f, 0.49f, 4, 0.0},                                  // tipped
        {NaN, 1.87f, 1.0f, 4, 0.0},        {4.0f, 3.0f, 1.0f, 4, 0.0},  // 18 km/h
        {3.0f, 17.01f, 1.0f, 4, 0.0},                                   // 80 degrees
        {13.889f, 24.056f, 1.0f, 4, 80.0},                              // 100 km/h at 60 degrees
        {10.9f, 40.2f, 1.0f, 4, 80.0},  // 150 km/h at nearly 75 degrees
    };
    // The pair 6.95 and 1.87 is about 25.9 km/h at 15 degrees, just enough to earn. Rows that
    // reuse it fail only through the one value they change. The last two rows show the rate held
    // at 80.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward << ", " << c.sideways);
        EXPECT_NEAR(DriftRewardRules::Rate(c.forward, c.sideways, c.upright, c.wheels), c.rate,
                    0.01);
    }
    const double justInside = DriftRewardRules::Rate(6.95f, 1.87f, 1.0f, 4);
    EXPECT_GT(justInside, 16.0);
    EXPECT_LT(justInside, 16.5);
}

TEST(DriftRewardRulesTest, CrashAndRounding) {
    // 3000 / 1000 is exactly 3, which already counts as a crash. A zero divisor gives no crash.
    EXPECT_TRUE(DriftRewardRules::IsCrash(3000, 0, 1000));
    EXPECT_FALSE(DriftRewardRules::IsCrash(2999, 0, 1000));
    EXPECT_FALSE(DriftRewardRules::IsCrash(3000, 0, 0));

    EXPECT_EQ(DriftRewardRules::RoundDown(19.99), 10);
    EXPECT_EQ(DriftRewardRules::RoundDown(9.99), 0);
    // The amount is held to the largest int, 2147483647, and then cut to a whole ten.
    EXPECT_EQ(DriftRewardRules::RoundDown(1e12), 2147483640);
    EXPECT_EQ(DriftRewardRules::RoundDown(-50), 0);
    EXPECT_EQ(DriftRewardRules::RoundDown(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(DriftRewardSessionTest, TheMultiplierRampsOverThirtySecondsWhateverTheTicks) {
    DriftRewardSession slow;
    for (int i = 0; i < 100; ++i) slow.Tick(0.1f, 16.0);
    DriftRewardSession once;
    once.Tick(10.0f, 16.0);
    EXPECT_EQ(slow.PendingCoins(), 210);  // 16 x (10 + 100 / 30) = 213.3
    EXPECT_EQ(once.PendingCoins(), 210);
    EXPECT_NEAR(slow.Multiplier(), 1.0 + 2.0 / 3.0, 1e-5);

    DriftRewardSession fast;
    fast.Tick(40.0f, 80.0);
    EXPECT_DOUBLE_EQ(fast.Multiplier(), 3.0);
    // The multiplier averages 2 over the ramp, so 80 * 30 * 2 = 4800, and the last 10 seconds at 3
    // add 2400. A single tick has to be split where the ramp ends.
    EXPECT_EQ(fast.End(), 7200);  // 4800 in the ramp, 2400 after it
    EXPECT_FALSE(fast.HasDrift());
    EXPECT_EQ(fast.End(), 0);
}

TEST(DriftRewardSessionTest, APauseLinksDriftsUntilTheGraceRunsOut) {
    DriftRewardSession session;
    session.Tick(10.0f, 16.0);
    // Seven pauses make 1.4 of the 1.5 seconds of grace, leaving 0.1 / 1.5 = 0.0667. The eighth
    // runs past it and pays the chain.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(session.Tick(0.2f, 0.0), 0);
    EXPECT_NEAR(session.LinkProgress(), 0.0667, 0.001);
    EXPECT_EQ(session.Tick(0.2f, 0.0), 210);
    EXPECT_FALSE(session.HasDrift());
    EXPECT_EQ(session.LinkProgress(), 0.0);

    session.Tick(3.0f, 16.0);
    const double multiplier = session.Multiplier();
    session.Tick(1.3f, 0.0);
    // A moment of drifting refills the grace. Without that, 1.3 + 1.4 seconds of pause would have
    // closed the chain.
    session.Tick(0.1f, 16.0);
    EXPECT_DOUBLE_EQ(session.LinkProgress(), 1.0);
    EXPECT_GT(session.Multiplier(), multiplier);
    EXPECT_EQ(session.Tick(1.4f, 0.0), 0);
    EXPECT_TRUE(session.HasDrift());
}

TEST(DriftRewardSessionTest, ShortChainsAndBadTicksPayNothing) {
    DriftRewardSession session;
    // The 32 raw coins are more than a ten, yet a chain this short pays nothing.
    session.Tick(0.4f, 80.0);  // 32 raw coins
    EXPECT_EQ(session.PendingCoins(), 0);
    EXPECT_EQ(session.End(), 0);

    // Ticks with a time or rate that is not a usable number are ignored; a single NaN added to the
    // sums would stay there.
    session.Tick(std::numeric_limits<float>::infinity(), 80.0);
    session.Tick(-1.0f, 80.0);
    session.Tick(NaN, 80.0);
    session.Tick(1.0f, std::numeric_limits<double>::infinity());
    EXPECT_FALSE(session.HasDrift());
}

}  // namespace
}  // namespace Tarmavion::Drifting
