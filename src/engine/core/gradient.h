#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/color.h"

namespace engine {

struct GradientKey {
    float time = 0.0f;
    Color color;
};

/// Colours blended in straight lines between keys: level outside them, and white without any.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::initializer_list<GradientKey> keys);

    Color Evaluate(float time) const;

    std::span<const GradientKey> Keys() const { return keys; }
    void AddKey(const GradientKey& key);

private:
    std::vector<GradientKey> keys;
};

}  // namespace engine
