#pragma once

#include <cstdint>

namespace Tarmavion::Career {

/// A small generator of its own, so that a seed gives the same draws on every build and device.
class SeededDraw {
public:
    explicit SeededDraw(std::uint32_t seed) : state(seed) {}

    /// A value in [0, count); 0 when count is not positive.
    int Next(int count) {
        // SplitMix64: every seed, including 0, gives a well-mixed sequence.
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return count > 0 ? static_cast<int>(z % static_cast<std::uint64_t>(count)) : 0;
    }

    /// `count` x `factor` + `offset`, wrapping rather than overflowing on a damaged count.
    static std::uint32_t Seed(int count, std::uint32_t factor, std::uint32_t offset) {
        return static_cast<std::uint32_t>(count) * factor + offset;
    }

private:
    std::uint64_t state;
};

}  // namespace Tarmavion::Career
