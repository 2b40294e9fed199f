#pragma once

#include <string>
#include <string_view>

namespace QRX::Relay {

/// The URL with any password in it replaced by "***", fit for a log or a message.
std::string WithoutPassword(std::string_view url);

/// The message, about the URL, with any of the URL's passwords in it replaced by "***": a client
/// library may quote the part of a URL that it could not read.
std::string WithoutPasswordOf(std::string_view url, std::string_view message);

}  // namespace QRX::Relay
