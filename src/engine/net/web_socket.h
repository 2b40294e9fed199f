#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/net/web_address.h"

namespace engine {

/// A WebSocket of text messages over TLS, which connects, receives and sends on a thread of its
/// own. The server's certificate and name are always checked.
class WebSocket {
public:
    struct Options {
        WebAddress server;
        std::string path;
        std::string subprotocol;  ///< the server must agree on it
        std::size_t mostMessageBytes = 0;
        std::filesystem::path trustedCertificate;  ///< a PEM file, trusted beside the system's
    };

    /// Called on the socket's thread, maybe once more just after the socket is destroyed.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnOpen() = 0;
        /// Valid UTF-8. Answering false ends the connection.
        virtual bool OnText(std::string text) = 0;
        /// The connection failed or was closed, or something but text came. Nothing follows.
        virtual void OnEnd() = 0;
    };

    WebSocket(Options options, std::shared_ptr<Listener> listener);
    WebSocket(const WebSocket&) = delete;
    /// Drops the connection, without waiting for its thread.
    ~WebSocket();

    /// Only once it is open. False while the previous message is still being sent.
    bool TrySend(std::string text);

private:
    class Connection;
    std::shared_ptr<Connection> connection;
};

}  // namespace engine
