#pragma once

#include <optional>
#include <string_view>

namespace QRX::Multiplayer {

/// A reply of the relay, cut at its first "?". It points into the reply's text.
struct RelayReply {
    std::string_view prefix;
    std::string_view body;
};

/// Nothing for a text without a prefix.
inline std::optional<RelayReply> TrySplitResponse(std::string_view text) {
    const std::size_t mark = text.find('?');
    if (mark == 0 || mark == text.npos) return std::nullopt;
    return RelayReply{text.substr(0, mark), text.substr(mark + 1)};
}

}  // namespace QRX::Multiplayer
