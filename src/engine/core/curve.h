#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace engine {

/// A point of a curve, with the slopes at which the curve arrives and leaves.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const CurveKey&) const = default;
};

/// A cubic Hermite curve through keys in time order: level outside them, and 0 without any.
class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<CurveKey> keys);
    explicit Curve(std::span<const CurveKey> keys);

    /// Through the times and values of `keys`, with automatic tangents.
    static Curve Smooth(std::initializer_list<CurveKey> keys);
    /// Through the times and values of `keys`, in straight lines.
    static Curve Linear(std::initializer_list<CurveKey> keys);
    static Curve Constant(float value) { return {CurveKey{0.0f, value}}; }

    float Evaluate(float time) const;

    std::span<const CurveKey> Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }

    /// Adds a key as it is. False, and no change, when a key has that time already.
    bool AddKey(const CurveKey& key);
    /// Adds a key and gives it and its neighbours automatic tangents.
    bool AddKey(float time, float value);
    /// Replaces a key; a new time may move it to another index.
    void SetKey(std::size_t index, CurveKey key);
    void RemoveKey(std::size_t index);
    /// Gives a key its automatic tangents, with which the curve never overshoots a key.
    void SmoothTangents(std::size_t index);

    bool operator==(const Curve&) const = default;

private:
    std::vector<CurveKey> keys;
};

/// A curve shared by identity: an edit shows to every holder, and the pointer can key a cache.
using SharedCurve = std::shared_ptr<Curve>;

inline SharedCurve MakeCurve(Curve curve = {}) {
    return std::make_shared<Curve>(std::move(curve));
}

}  // namespace engine
