#pragma once

#include <cstddef>
#include <cstdint>

#include "relay_server/settings.h"

namespace QRX::Relay {

/// The bounds on what one connection may send before it is dropped, shared by the server and
/// whatever tries it out.
struct WireLimits {
    static constexpr std::uint32_t headerBytes = 4096;

    /// A request's header and a request, or a frame: no read buffer grows beyond it.
    static std::size_t BufferBytes(const Settings& settings) {
        return static_cast<std::size_t>(settings.maxRequestBytes) + headerBytes;
    }

    /// Bounds an HTTP request parser.
    template <class Parser>
    static void Limit(Parser& parser, const Settings& settings) {
        parser.header_limit(headerBytes);
        parser.body_limit(settings.maxRequestBytes);
    }

    /// Whether the body of a request whose header has come may be read. No client of ours sends
    /// one in chunks, and nothing bounds their extensions and trailers.
    template <class Parser>
    static bool MayReadBody(const Parser& parser) {
        return !parser.chunked();
    }
};

}  // namespace QRX::Relay
