#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

/// A small generator that gives the same numbers for the same seed everywhere. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    std::uint64_t Bits() {
        std::uint64_t z = state += 0x9E3779B97F4A7C15u;
        z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9u;
        z = (z ^ z >> 27) * 0x94D049BB133111EBu;
        return z ^ z >> 31;
    }

    /// In [0, 1).
    float Value() { return static_cast<float>(Bits() >> 40) * 0x1p-24f; }
    float Range(float low, float high) { return LerpUnclamped(low, high, Value()); }
    /// In [low, high); `low` when that is empty.
    int Int(int low, int high) {
        const std::int64_t count = std::int64_t{high} - low;
        return count <= 0 ? low : static_cast<int>(low + static_cast<std::int64_t>(Bits() % count));
    }
    bool Chance(float probability) { return Value() < probability; }

    /// One element of a collection that is not empty.
    template <class Items>
    const auto& Pick(const Items& items) {
        return items[Int(0, static_cast<int>(std::size(items)))];
    }

    Vec3 InsideUnitSphere() {
        while (true) {
            const Vec3 point{Range(-1, 1), Range(-1, 1), Range(-1, 1)};
            if (LengthSquared(point) <= 1.0f) return point;
        }
    }

private:
    std::uint64_t state;
};

}  // namespace engine
