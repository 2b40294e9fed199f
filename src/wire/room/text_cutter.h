#pragma once

#include <algorithm>
#include <string_view>

namespace QRX::Multiplayer {

/// Hands out the pieces of a text between separators, without copying. An empty text has none.
class TextCutter {
public:
    TextCutter(std::string_view text, char separator)
        : rest(text), separator(separator), more(!text.empty()) {}

    bool More() const { return more; }
    /// Empty past the last piece.
    std::string_view Next() {
        const std::size_t end = rest.find(separator);
        const std::string_view piece = rest.substr(0, end);
        more = end != rest.npos;
        rest.remove_prefix(more ? end + 1 : rest.size());
        return piece;
    }
    /// All that has not been handed out, separators included.
    std::string_view Rest() const { return rest; }
    int PiecesLeft() const {
        return more ? 1 + static_cast<int>(std::ranges::count(rest, separator)) : 0;
    }

private:
    std::string_view rest;
    char separator;
    bool more;
};

}  // namespace QRX::Multiplayer
