/*
 * Converts colours from hexadecimal text, to and from hue, saturation and value, and to linear
 * light. Alpha passes through the conversions unchanged.
 */
#include "engine/core/color.h"

#include <charconv>

namespace engine {

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    // Five to eight characters are read in pairs, and the next line then refuses 5 and 7.
    const std::size_t digits = text.size() > 4 ? 2 : 1;
    if (text.size() != 3 * digits && text.size() != 4 * digits) return std::nullopt;

    // Alpha stays 1 when the text has none.
    Vec4 channels(1.0f);
    for (int channel = 0; !text.empty(); ++channel, text.remove_prefix(digits)) {
        unsigned value = 0;
        const char* end = text.data() + digits;
        if (std::from_chars(text.data(), end, value, 16).ptr != end) return std::nullopt;
        // Both "F" and "FF" come to 1.
        channels[channel] = value / (digits == 1 ? 15.0f : 255.0f);
    }
    return Color{channels.r, channels.g, channels.b, channels.a};
}

Color Color::FromHsv(Vec3 hsv, float alpha) {
    const auto channel = [&](float sector) {
        const float k = Repeat(sector + hsv.x * 6.0f, 6.0f);
        // For hue 0, red has k = 5 and keeps the full value, while green has k = 3 and loses the
        // whole saturation.
        return hsv.z * (1.0f - hsv.y * Clamp01(std::min(k, 4.0f - k)));
    };
    return {channel(5), channel(3), channel(1), alpha};
}

Vec3 Color::ToHsv() const {
    const float value = std::max({r, g, b});
    const float range = value - std::min({r, g, b});
    // Greys and black have no hue, and would divide by zero below.
    if (range == 0.0f || value == 0.0f) return {0.0f, 0.0f, value};
    const float sector = value == r   ? (g - b) / range
                         : value == g ? 2 + (b - r) / range
                                      : 4 + (r - g) / range;
    // Hues between magenta and red come out negative and are wrapped: -0.5 / 6 becomes about
    // 0.917.
    return {Repeat(sector / 6.0f, 1.0f), range / value, value};
}

Vec4 Color::ToLinear() const {
    const auto linear = [](float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return {linear(r), linear(g), linear(b), a};
}

}  // namespace engine
