#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Who an absolute http or https address leads to.
struct WebAddress {
    /// Nothing for a malformed address or another scheme.
    static std::optional<WebAddress> Parse(std::string_view text);

    /// Whether it stays on this device.
    bool IsLoopback() const;

    bool secure = false;
    std::string host;  ///< in lower case; an IPv6 address without its brackets
    std::string port;
};

}  // namespace engine
