/*
 * Checks the rules that settle an AI driver's pedals and the watch that decides when a stuck car
 * should back out, both with plain numbers and no scene.
 */
#include <gtest/gtest.h>

#include "vehicle_sim/ai/driving_rules.h"

namespace Tarmavion::AiRules {
namespace {

TEST(AiDrivingRules, PedalsAreSettledAgainstEachOtherAndTheHandbrake) {
    const struct {
        const char* why;
        Controls wanted;
        float speed;
        bool reversing;
        Controls settled;
    } cases[] = {
        {"a light brake keeps the throttle", {1, 0.25f}, 50, false, {1, 0.25f}},
        {"a firmer one cuts it", {1, 0.2501f}, 50, false, {0, 0.2501f}},
        {"all is clamped", {-5, 5, -3}, 50, false, {0, 1, -1}},
        {"at a standstill the handbrake holds", {0, 0.5f, 0.2f}, 4.9f, false, {0, 0, 0.2f, 1}},
        {"backing out holds the brake", {1, 0, 0.5f}, 0, true, {0, 1, 0.5f, 0}},
    };
    // The limits are tested from both sides: a brake of 0.25 leaves the throttle alone and 0.2501
    // cuts it to 0. When reversing, the handbrake stays off even at speed 0, since it would hold
    // the car in place.
    for (const auto& [why, wanted, speed, reversing, settled] : cases) {
        EXPECT_EQ(Settled(wanted, speed, reversing), settled) << why;
    }
}

TEST(AiDrivingRules, TimeSpentStuckAddsUpUntilTheCarIsProperlyUnderWay) {
    StuckWatch watch;
    watch.Tick(0.0f, 0.0f, 1.5f);
    // Ten seconds of moderate movement neither add to the 1.5 s nor clear them, so the next half
    // second reaches 2 s and starts the reversing.
    watch.Tick(15.0f, 4.0f, 10.0f);
    EXPECT_FALSE(watch.Reversing());
    watch.Tick(0.0f, 0.0f, 0.5f);
    EXPECT_TRUE(watch.Reversing());
    watch.Tick(0.0f, 0.0f, 2.0f);
    EXPECT_FALSE(watch.Reversing()) << "it gives up backing after two seconds";

    watch.Tick(0.0f, 0.0f, 1.5f);
    // One short tick at a proper speed clears the count; without that the two stretches of 1.5 s
    // would add up to 3 s and trigger it.
    watch.Tick(25.0f, 7.0f, 0.02f);
    watch.Tick(0.0f, 0.0f, 1.5f);
    EXPECT_FALSE(watch.Reversing());
}

}  // namespace
}  // namespace Tarmavion::AiRules
