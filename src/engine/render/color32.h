#pragma once

#include <cstdint>

#include "engine/core/color.h"

namespace engine {

/// A colour in four bytes, as vertices and pixels hold it. It starts white.
struct Color32 {
    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    constexpr Color32(const Color& c) : r(Pack(c.r)), g(Pack(c.g)), b(Pack(c.b)), a(Pack(c.a)) {}

    constexpr Color ToColor() const { return Color::Bytes(r, g, b, a); }
    bool operator==(const Color32&) const = default;

    uint8_t r = 255, g = 255, b = 255, a = 255;

private:
    static constexpr uint8_t Pack(float channel) { return ToInt<uint8_t>(channel * 255.0f + 0.5f); }
};

}  // namespace engine
