#pragma once

#include <string>
#include <string_view>

namespace QRX::Relay {

/// The URL with any password in it replaced by "***", fit for a log or a message.
std::string WithoutPassword(std::string_view url);

}  // namespace QRX::Relay
