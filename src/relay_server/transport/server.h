#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "relay_server/settings.h"
#include "relay_server/transport/certificate.h"

namespace QRX::Relay {

struct ServerOptions {
    std::filesystem::path dataFolder;
    std::string database;  ///< a postgresql:// URL; empty for an SQLite file in the data folder
    std::string cluster;   ///< a redis:// URL that joins relays into one; empty for one alone
    std::string bind = "127.0.0.1";
    int port = 8443;               ///< 0 for any free one
    CertificateFiles certificate;  ///< empty for one of the relay's own making
    Settings settings;
};

/// The relay on one TLS port, which serves both the form posts and the WebSocket.
class Server {
public:
    /// Listens from now on. Throws `std::runtime_error` with one clear line when it cannot.
    explicit Server(const ServerOptions& options);
    ~Server();

    int Port() const;
    void StopOnSignals();
    /// Serves on the calling thread until it is stopped.
    void Run();
    /// From any thread.
    void Stop();

private:
    class Listener;
    std::unique_ptr<Listener> listener;
};

}  // namespace QRX::Relay
