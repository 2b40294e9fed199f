#pragma once

#include <string>
#include <string_view>

#include "engine/core/random.h"

namespace support {

/// The text with a few bytes changed, dropped, doubled or cut off, for trying parsers.
/// Inserted bytes are often from `favourites`, such as the format's separators.
inline std::string Mutate(std::string text, engine::Random& random, std::string_view favourites) {
    for (int edits = random.Int(1, 5); edits > 0 && !text.empty(); --edits) {
        const auto at = static_cast<std::size_t>(random.Int(0, static_cast<int>(text.size())));
        const char byte =
            random.Chance(0.8f) ? random.Pick(favourites) : static_cast<char>(random.Bits());
        switch (random.Int(0, 10)) {
            case 0: text.resize(at); break;
            case 1: text.erase(at, random.Int(1, 9)); break;
            case 2: text.insert(at, text.substr(at, random.Int(1, 40))); break;
            case 3: text.insert(at, 1, byte); break;
            default: text[at] = byte;
        }
    }
    return text;
}

}  // namespace support
