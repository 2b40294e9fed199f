#include "engine/core/half.h"

#include <bit>

namespace engine {

std::uint16_t FloatToHalf(float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const std::uint16_t sign = static_cast<std::uint16_t>(bits >> 16 & 0x8000u);
    const std::uint32_t magnitude = bits & 0x7FFFFFFFu;
    if (magnitude >= 0x7F800000u) {  // infinity or NaN; a NaN keeps a payload bit
        return sign | 0x7C00u | (magnitude > 0x7F800000u ? 0x200u : 0u);
    }
    // Halves reach up to 65504; what rounds past it is infinite.
    if (magnitude >= 0x477FF000u) return sign | 0x7C00u;
    if (magnitude < 0x38800000u) {
        // Below the smallest normal half: a subnormal, counted in steps of 2^-24.
        const int shift = 126 - static_cast<int>(magnitude >> 23);
        if (shift > 24) return sign;
        const std::uint32_t mantissa = (magnitude & 0x7FFFFFu) | 0x800000u;
        std::uint32_t result = mantissa >> shift;
        const std::uint32_t rest = mantissa & ((1u << shift) - 1u), halfway = 1u << (shift - 1);
        if (rest > halfway || (rest == halfway && (result & 1u))) ++result;
        return sign | static_cast<std::uint16_t>(result);
    }
    // A normal half: rebias the exponent and round off the 13 lowest bits.
    const std::uint32_t rebiased = magnitude - 0x38000000u;
    std::uint32_t result = rebiased >> 13;
    const std::uint32_t rest = rebiased & 0x1FFFu;
    if (rest > 0x1000u || (rest == 0x1000u && (result & 1u))) ++result;
    return sign | static_cast<std::uint16_t>(result);
}

float HalfToFloat(std::uint16_t bits) {
    const std::uint32_t sign = static_cast<std::uint32_t>(bits & 0x8000u) << 16;
    const std::uint32_t exponent = bits >> 10 & 0x1Fu, mantissa = bits & 0x3FFu;
    if (exponent == 0x1Fu) return std::bit_cast<float>(sign | 0x7F800000u | mantissa << 13);
    if (exponent != 0) {
        return std::bit_cast<float>(sign | (exponent + 112u) << 23 | mantissa << 13);
    }
    // A subnormal: mantissa x 2^-24.
    const float magnitude = static_cast<float>(mantissa) * (1.0f / 16777216.0f);
    return sign ? -magnitude : magnitude;
}

}  // namespace engine
