#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/net/web_address.h"

namespace engine {
class WebSocket;
}

namespace QRX::Multiplayer {

/// The WebSocket to the relay, as the main thread sees it: nothing changes between two pumps.
class QrxRelaySocket {
public:
    static constexpr std::string_view Subprotocol = "qrx-relay.v1";
    static constexpr std::size_t MaximumMessageBytes = 4 << 20;
    static constexpr std::size_t MaximumQueuedMessages = 64;
    static constexpr std::size_t MaximumQueuedBytes = 8 << 20;
    static constexpr int MaximumMessagesPerPump = 16;

    /// Starts to connect at once.
    QrxRelaySocket(engine::WebAddress server, std::string path,
                   std::filesystem::path trustedCertificate);
    ~QrxRelaySocket();

    bool IsOpen() const { return open; }
    /// For good. What was received and not yet pumped is dropped.
    bool Failed() const { return failed; }

    /// False when it is not open, or the previous message is still being sent.
    bool TrySend(std::string message);
    /// Refreshes the two flags and raises `Message` for what has come. A handler may `Dispose`.
    void Pump();
    void Dispose();

    engine::Signal<const std::string&> Message;

private:
    class Inbox;

    std::shared_ptr<Inbox> inbox;
    std::unique_ptr<engine::WebSocket> socket;
    bool open = false;
    bool failed = false;
};

}  // namespace QRX::Multiplayer
