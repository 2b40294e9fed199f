#pragma once

#include <cmath>

namespace Tarmavion {

/// The sRGB encoding of a linear value: a fade along it lights up early.
inline float LinearToGamma(float linear) {
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

}  // namespace Tarmavion
