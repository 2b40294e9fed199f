#include "engine/net/web_address.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

#include "engine/core/text.h"

namespace engine {

std::optional<WebAddress> WebAddress::Parse(std::string_view text) {
    const std::unique_ptr<CURLU, void (*)(CURLU*)> url(curl_url(), curl_url_cleanup);
    // With no flags set, curl does not guess a scheme, so "example.org" alone is refused.
    if (curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    const auto part = [&](CURLUPart which) {
        char* raw = nullptr;
        curl_url_get(url.get(), which, &raw, CURLU_DEFAULT_PORT);
        const std::unique_ptr<char, void (*)(void*)> owned(raw, curl_free);
        return ToLower(raw ? raw : "");
    };

    const std::string scheme = part(CURLUPART_SCHEME);
    WebAddress address{scheme == "https", part(CURLUPART_HOST), part(CURLUPART_PORT)};
    if (!address.secure && scheme != "http") return std::nullopt;
    // "[::1]" becomes "::1", the form IsLoopback compares with.
    if (address.host.starts_with('['))
        address.host = address.host.substr(1, address.host.size() - 2);
    return address;
}

bool WebAddress::IsLoopback() const {
    unsigned char octets[4];
    return host == "localhost" || host == "::1" ||
           (inet_pton(AF_INET, host.c_str(), octets) == 1 && octets[0] == 127);
}

}  // namespace engine
