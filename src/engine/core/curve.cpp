#include "engine/core/curve.h"

#include <algorithm>

namespace engine {
namespace {

float Slope(const CurveKey& from, const CurveKey& to) {
    return (to.value - from.value) / (to.time - from.time);
}

}  // namespace

Curve::Curve(std::initializer_list<CurveKey> keys) : Curve(std::span(keys.begin(), keys.size())) {}

Curve::Curve(std::span<const CurveKey> keys) {
    for (const CurveKey& key : keys) AddKey(key);
}

Curve Curve::Smooth(std::initializer_list<CurveKey> keys) {
    Curve curve(keys);
    for (std::size_t i = 0; i < curve.keys.size(); ++i) curve.SmoothTangents(i);
    return curve;
}

Curve Curve::Linear(std::initializer_list<CurveKey> keys) {
    Curve curve(keys);
    for (std::size_t i = 1; i < curve.keys.size(); ++i) {
        CurveKey& from = curve.keys[i - 1];
        CurveKey& to = curve.keys[i];
        from.outTangent = to.inTangent = Slope(from, to);
    }
    return curve;
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    const auto next = std::ranges::upper_bound(keys, time, {}, &CurveKey::time);
    const CurveKey& from = next[-1];
    const CurveKey& to = *next;

    // The cubic in t = 0..1 that has the keys' values and slopes at its ends, in Horner form.
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float rise = to.value - from.value;
    const float leave = from.outTangent * span;
    const float arrive = to.inTangent * span;
    const float square = 3.0f * rise - 2.0f * leave - arrive;
    const float cube = leave + arrive - 2.0f * rise;
    return from.value + t * (leave + t * (square + t * cube));
}

bool Curve::AddKey(const CurveKey& key) {
    const auto place = std::ranges::lower_bound(keys, key.time, {}, &CurveKey::time);
    if (place != keys.end() && place->time == key.time) return false;
    keys.insert(place, key);
    return true;
}

bool Curve::AddKey(float time, float value) {
    if (!AddKey(CurveKey{time, value})) return false;
    const auto index = static_cast<std::size_t>(
        std::ranges::lower_bound(keys, time, {}, &CurveKey::time) - keys.begin());
    if (index > 0) SmoothTangents(index - 1);
    SmoothTangents(index);
    if (index + 1 < keys.size()) SmoothTangents(index + 1);
    return true;
}

void Curve::SetKey(std::size_t index, CurveKey key) {
    RemoveKey(index);
    AddKey(key);
}

void Curve::RemoveKey(std::size_t index) {
    if (index < keys.size()) keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(index));
}

// The harmonic mean of the slopes on both sides is below twice the lesser, which keeps each span
// monotonic; at a peak or a dip the curve is level. An end key has only one slope to follow.
void Curve::SmoothTangents(std::size_t index) {
    CurveKey& key = keys.at(index);
    if (keys.size() < 2) return;
    const float before = index > 0 ? Slope(keys[index - 1], key) : Slope(key, keys[1]);
    const float after = index + 1 < keys.size() ? Slope(key, keys[index + 1]) : before;
    key.inTangent = key.outTangent =
        before * after > 0.0f ? 2.0f * before * after / (before + after) : 0.0f;
}

}  // namespace engine
