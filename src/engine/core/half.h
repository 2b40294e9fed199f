#pragma once

#include <cstdint>

namespace engine {

/// IEEE 754 binary16, rounded to the nearest and halves to even. Too large becomes infinity, NaN
/// stays NaN.
std::uint16_t FloatToHalf(float value);
float HalfToFloat(std::uint16_t bits);

}  // namespace engine
