/*
 * Keeps colour keys sorted by time and blends the two around the time asked for.
 */
#include "engine/core/gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::initializer_list<GradientKey> keys) {
    for (const GradientKey& key : keys) AddKey(key);
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return Colors::White;
    // Written as a negation so that a NaN time also ends here.
    if (!(time > keys.front().time)) return keys.front().color;
    if (time >= keys.back().time) return keys.back().color;

    // `to` is strictly later than `time` and `from` is not, so the divisor below is above 0 even
    // among keys of equal time.
    const auto to = std::ranges::upper_bound(keys, time, {}, &GradientKey::time);
    const auto from = to - 1;
    return Lerp(from->color, to->color, (time - from->time) / (to->time - from->time));
}

void Gradient::AddKey(const GradientKey& key) {
    keys.insert(std::ranges::upper_bound(keys, key.time, {}, &GradientKey::time), key);
}

}  // namespace engine
