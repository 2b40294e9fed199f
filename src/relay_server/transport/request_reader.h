#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "relay_server/settings.h"

namespace QRX::Relay {

/// Reads the HTTP requests of one connection, one after another, within the relay's limits.
class RequestReader {
public:
    enum class State {
        More,     ///< give it more bytes
        Whole,    ///< a request has come; Take nothing more until it has been answered
        Chunked,  ///< its header has come, but its body would come in chunks, which we refuse
        Fault,    ///< too large or malformed: end the connection
    };

    explicit RequestReader(const Settings& settings);
    ~RequestReader();

    /// Takes bytes as they came and reads on.
    State Take(std::string_view bytes);
    /// Forgets the request that was whole and reads the next from what is left.
    State Next();

    // Of the request that is whole, or whose header has come.
    std::string_view Target() const;
    bool IsPost() const;
    bool KeepAlive() const;
    /// "HTTP/1.0" or "HTTP/1.1".
    std::string_view Version() const;
    std::string_view Body() const;
    /// An upgrade to a WebSocket, as the method, version and headers ask for it.
    bool IsUpgrade() const;
    /// Whether the client offers this subprotocol.
    bool Offers(std::string_view subprotocol) const;
    std::string_view Field(std::string_view name) const;

    /// What came after the whole request, such as a client's first frames after an upgrade.
    std::string_view Rest() const;

private:
    State Read();

    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace QRX::Relay
