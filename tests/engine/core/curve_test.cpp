/*
 * Checks that curves and gradients take keys in any order, blend between neighbours and hold the
 * end values outside them.
 */
#include "engine/core/curve.h"

#include <gtest/gtest.h>

#include "engine/core/gradient.h"

namespace engine {
namespace {

TEST(Curve, FollowsItsTangentsAndIsLevelOutside) {
    const Curve curve{{120, 10, -0.115f, -0.1f}, {0, 40, 0, -0.3f}, {200, 7, 0, 0}};
    EXPECT_EQ(curve.Evaluate(-5), 40);
    EXPECT_EQ(curve.Evaluate(120), 10);
    EXPECT_EQ(curve.Evaluate(500), 7);
    // Halfway along, a cubic Hermite gives the mean of the two values plus width * (left out
    // tangent - right in tangent) / 8, here 25 + 120 * -0.185 / 8 = 22.225.
    EXPECT_NEAR(curve.Evaluate(60), 25 + 120 * (-0.3f + 0.115f) / 8, 1e-4f);
    EXPECT_EQ(Curve().Evaluate(1), 0);
    EXPECT_FLOAT_EQ(Curve::Linear({{0, 0}, {4, 8}, {5, 0}}).Evaluate(1), 2);
}

TEST(Curve, AutomaticTangentsNeverOvershootThePeak) {
    Curve torque;
    torque.AddKey(7000, 200);
    torque.AddKey(800, 150);
    torque.AddKey(5500, 300);
    // A second key at the same time is refused and the first stays, so the peak remains 300 and
    // does not drop to 1.
    EXPECT_FALSE(torque.AddKey(5500, 1));
    EXPECT_EQ(torque, Curve::Smooth({{800, 150}, {5500, 300}, {7000, 200}}));
    for (float rpm = 800; rpm < 7000; rpm += 50) {
        EXPECT_LE(torque.Evaluate(rpm), 300);
        EXPECT_EQ(torque.Evaluate(rpm + 50) > torque.Evaluate(rpm), rpm < 5500) << rpm;
    }
}

TEST(Gradient, BlendsBetweenItsKeys) {
    const Gradient gradient{{1.0f, Colors::Blue}, {0.5f, Colors::Red}};
    EXPECT_EQ(gradient.Evaluate(0), Colors::Red);
    EXPECT_EQ(gradient.Evaluate(0.75f), (Color{0.5f, 0, 0.5f}));
    EXPECT_EQ(gradient.Evaluate(2), Colors::Blue);
}

}  // namespace
}  // namespace engine
