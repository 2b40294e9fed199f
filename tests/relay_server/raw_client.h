#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace support {

/// A TLS client that sends whatever bytes it is told to, as a hostile peer would.
class RawClient {
public:
    struct Options {
        int port = 0;
        std::filesystem::path trustedCertificate;
        std::string groups;  ///< the key exchanges it offers; empty for the library's choice
    };

    explicit RawClient(const Options& options);
    ~RawClient();

    /// Connects and completes the TLS handshake. False when the server refused either.
    bool Open();
    /// Sends until all is gone or the server stops taking it, and gives how much was taken.
    std::size_t Send(std::string_view bytes);
    /// What the server sends within the time, or until it ends the connection.
    std::string Receive(std::chrono::milliseconds wait);
    /// Whether the server has ended the connection, waiting at most so long for it.
    bool Ended(std::chrono::milliseconds wait);

    /// The name of the cipher that the handshake settled on.
    std::string Cipher() const;
    /// Upgrades to the relay's WebSocket. False when the server refused.
    bool UpgradeToSocket();

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace support
