#include "relay_server/store/url_text.h"

namespace QRX::Relay {

namespace {

/// A password given as an option: ...?user=me&password=secret.
std::string WithoutPasswordOption(std::string url) {
    const std::size_t options = url.find('?');
    if (options == url.npos) return url;
    for (std::size_t at = url.find("password=", options); at != url.npos;
         at = url.find("password=", at + 1)) {
        if (url[at - 1] != '?' && url[at - 1] != '&') continue;
        const std::size_t from = at + 9, to = url.find('&', from);
        url.replace(from, to == url.npos ? url.npos : to - from, "***");
    }
    return url;
}

}  // namespace

// scheme://user:password@host... and scheme://:password@host...; a password may hold any
// character but the last "@" before the host.
std::string WithoutPassword(std::string_view given) {
    const std::string cleaned = WithoutPasswordOption(std::string(given));
    const std::string_view url = cleaned;
    const std::size_t scheme = url.find("://");
    if (scheme == url.npos) return std::string(url);
    const std::size_t start = scheme + 3;
    const std::size_t end = url.find_first_of("/?#", start);
    const std::string_view authority = url.substr(start, end == url.npos ? url.npos : end - start);
    const std::size_t at = authority.rfind('@');
    if (at == authority.npos) return std::string(url);
    const std::size_t colon = authority.substr(0, at).find(':');
    if (colon == authority.npos) return std::string(url);
    return std::string(url.substr(0, start + colon + 1)) + "***" +
           std::string(url.substr(start + at));
}

}  // namespace QRX::Relay
