/*
 * Checks the conversion from float to 16-bit half by exact bit patterns, then takes halves to
 * float and back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/half.h"

namespace engine {
namespace {

TEST(HalfPrecision, RoundsToTheNearestEvenAndKeepsTheSpecialValues) {
    EXPECT_EQ(FloatToHalf(1.0f), 0x3C00);
    EXPECT_EQ(FloatToHalf(65504.0f), 0x7BFF);
    // 65520 lies halfway between 65504, the largest finite half, and 65536, so rounding to even
    // carries into infinity.
    EXPECT_EQ(FloatToHalf(65520.0f), 0x7C00);
    EXPECT_EQ(FloatToHalf(-2.0f), 0xC000);
    // 1 + 2^-11 lies halfway between two halves: the even one is 1.
    EXPECT_EQ(FloatToHalf(1.0f + std::ldexp(1.0f, -11)), 0x3C00);
    // Halfway between 0x3C01 and 0x3C02, so this time the even neighbour is the upper one.
    EXPECT_EQ(FloatToHalf(1.0f + 3 * std::ldexp(1.0f, -11)), 0x3C02);
    EXPECT_EQ(FloatToHalf(std::ldexp(1.0f, -24)), 0x0001);
    EXPECT_EQ(FloatToHalf(std::ldexp(1.0f, -26)), 0x0000);
    EXPECT_TRUE(std::isnan(HalfToFloat(FloatToHalf(std::nanf("")))));
    for (const std::uint16_t bits : {0x0001, 0x03FF, 0x0400, 0x3555, 0xFBFF}) {
        EXPECT_EQ(FloatToHalf(HalfToFloat(bits)), bits);
    }
}

}  // namespace
}  // namespace engine
