#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Tarmavion::Drifting {

/// Writes a coin amount into a fixed buffer from its end, with a space before every group of
/// three digits, so that HUD numbers that change every sample allocate nothing.
template <std::size_t Size>
class GroupedDigits {
public:
    /// Negative values write 0. `prefix` (0 for none) goes directly before the first digit.
    std::string_view Write(std::int64_t value, char prefix = 0) {
        std::size_t at = Size;
        std::uint64_t rest = value > 0 ? static_cast<std::uint64_t>(value) : 0;
        int written = 0;
        do {
            if (written > 0 && written % 3 == 0) chars[--at] = ' ';
            chars[--at] = static_cast<char>('0' + rest % 10);
            rest /= 10;
            ++written;
        } while (rest > 0 && at > 1);
        if (prefix != 0) chars[--at] = prefix;
        return {chars.data() + at, Size - at};
    }

private:
    std::array<char, Size> chars{};
};

}  // namespace Tarmavion::Drifting
