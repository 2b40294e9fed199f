#include "relay_server/store/url_text.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace QRX::Relay {

namespace {

/// Where the URL's passwords stand in it, each as its first character and its length, in order.
/// scheme://user:password@host... and scheme://:password@host..., where a password may hold any
/// character but the last "@" before the host; and options: ...?user=me&password=secret.
std::vector<std::pair<std::size_t, std::size_t>> PasswordsIn(std::string_view url) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    if (const std::size_t scheme = url.find("://"); scheme != url.npos) {
        const std::size_t start = scheme + 3;
        const std::size_t end = url.find_first_of("/?#", start);
        const std::string_view authority =
            url.substr(start, end == url.npos ? url.npos : end - start);
        const std::size_t at = authority.rfind('@');
        const std::size_t colon =
            at == authority.npos ? authority.npos : authority.substr(0, at).find(':');
        if (colon != authority.npos) found.emplace_back(start + colon + 1, at - colon - 1);
    }
    const std::size_t options = url.find('?');
    if (options == url.npos) return found;
    for (std::size_t at = url.find("password=", options); at != url.npos;
         at = url.find("password=", at + 1)) {
        if (url[at - 1] != '?' && url[at - 1] != '&') continue;
        const std::size_t from = at + 9, to = url.find('&', from);
        found.emplace_back(from, (to == url.npos ? url.size() : to) - from);
    }
    return found;
}

}  // namespace

std::string WithoutPassword(std::string_view url) {
    std::string shown(url);
    const auto passwords = PasswordsIn(url);
    for (auto password = passwords.rbegin(); password != passwords.rend(); ++password)
        shown.replace(password->first, password->second, "***");
    return shown;
}

std::string WithoutPasswordOf(std::string_view url, std::string_view message) {
    std::string shown(message);
    for (const auto& [from, size] : PasswordsIn(url)) {
        const std::string_view password = url.substr(from, size);
        if (password.empty()) continue;
        for (std::size_t at = shown.find(password); at != shown.npos;
             at = shown.find(password, at + 3))
            shown.replace(at, password.size(), "***");
    }
    return shown;
}

}  // namespace QRX::Relay
