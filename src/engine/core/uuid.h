#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

/// A random identifier (version 4 of RFC 4122).
struct Uuid {
    std::array<std::uint8_t, 16> bytes{};

    /// Drawn from the system's entropy, so that two devices differ whatever the game's seed.
    static Uuid Generate();

    /// 32 lower-case hexadecimal digits without separators.
    std::string ToHex() const;

    bool operator==(const Uuid&) const = default;
};

}  // namespace engine
