/*
 * Checks rotations, rounding, wrapping and damping in a left-handed space with angles in degrees.
 * Fixed cases settle signs and edge values, and a seeded loop takes a thousand rotations to
 * angles, axes and vectors and back.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"

using namespace engine;

TEST(Math, TurnsFollowTheLeftHand) {
    EXPECT_LT(Distance(Euler(0, 90, 0) * Axis::Forward, Axis::Right), 1e-6f);
    EXPECT_LT(Distance(Euler(90, 0, 0) * Axis::Forward, Axis::Down), 1e-6f);
    EXPECT_LT(Angle(Euler(20, 30, 40), Euler(0, 30, 0) * Euler(20, 0, 0) * Euler(0, 0, 40)), 1e-3f);
    EXPECT_NEAR(SignedAngle(Axis::Forward, Axis::Right, Axis::Up), 90.0f, 1e-4f);
    EXPECT_NEAR(EulerAngles(Euler(-10, 0, 0)).x, 350.0f, 1e-3f);
}

TEST(Math, RotationsSurviveEveryRoundTrip) {
    Random random(7);
    for (int i = 0; i < 1000; ++i) {
        // The first twenty turns pitch by exactly 90 degrees, where yaw and roll share an axis and
        // many angles give the same rotation. That is why rotations are compared below and not
        // angles.
        const float pitch = i < 20 ? (i % 2 ? 90.0f : -90.0f) : random.Range(-180, 180);
        const Quat turn = Euler(pitch, random.Range(-180, 180), random.Range(-180, 180));
        const Vec3 angles = EulerAngles(turn);
        ASSERT_TRUE(
            glm::all(glm::greaterThanEqual(angles, Vec3(0)) && glm::lessThan(angles, Vec3(360))));
        ASSERT_LT(Angle(Euler(angles), turn), 0.05f);
        ASSERT_LT(Angle(LookRotation(turn * Axis::Forward, turn * Axis::Up), turn), 0.01f);
        // Odd rounds ask for a half turn, which has no single axis, so the check is on where the
        // vector lands.
        const Vec3 from = turn * Axis::Up, to = i % 2 ? -from : turn * Axis::Right;
        ASSERT_LT(Distance(FromToRotation(from, to) * from, to), 1e-3f);
    }
}

TEST(Math, AwkwardNumbersHaveOneAnswer) {
    EXPECT_EQ(ToInt(NAN), 0);
    EXPECT_EQ(ToInt(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(ToInt<std::int64_t>(0x1p63), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(RoundToInt(12.5), 12);
    // In float, -1e-9 + 360 rounds to 360, which is already outside the range, so the answer has
    // to be 0.
    EXPECT_EQ(Repeat(-1e-9f, 360.0f), 0.0f);
    EXPECT_EQ(Modulo(-1, 7), 6);
    EXPECT_EQ(DeltaAngle(350, 170), 180.0f);
    EXPECT_EQ(Normalized(Vec3(1e-6f)), Vec3(0));
}

TEST(Math, SmoothDampArrivesWithoutOvershootAtAnyFrameRate) {
    for (float delta : {1 / 144.0f, 1 / 30.0f, 0.5f}) {
        float value = 0, velocity = 0;
        for (float time = 0; time < 2; time += delta) {
            // The velocity is carried from call to call; the longest step, 0.5, exceeds the
            // smoothing time of 0.2 and still may not pass 10.
            value = SmoothDamp(value, 10, velocity, 0.2f, delta);
            ASSERT_LE(value, 10.0f);
        }
        EXPECT_NEAR(value, 10.0f, 0.01f);
    }
}
