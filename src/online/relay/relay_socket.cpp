/*
 * Bridges a WebSocket's listener callbacks and the main thread through one shared inbox. The
 * callbacks queue text and set atomic flags. Pump copies the flags into plain members and hands
 * queued text to the Message subscribers, a limited number per call, so the rest waits for the
 * next pump.
 */
#include "online/relay/relay_socket.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "engine/net/web_socket.h"

namespace QRX::Multiplayer {

/// All that the socket's thread and the main thread share.
class QrxRelaySocket::Inbox final : public engine::WebSocket::Listener {
public:
    std::optional<std::string> Take() {
        const std::lock_guard guard(gate);
        if (incoming.empty()) return std::nullopt;
        std::string text = std::move(incoming.front());
        incoming.pop_front();
        queuedBytes -= text.size();
        return text;
    }

    std::atomic<bool> connected = false;
    std::atomic<bool> failed = false;

private:
    void OnOpen() override { connected = true; }

    bool OnText(std::string text) override {
        const std::lock_guard guard(gate);
        // Both limits are checked before anything is stored. With 6 MiB queued, a text of 3 MiB is
        // refused, while one of exactly 2 MiB still fits.
        if (incoming.size() == MaximumQueuedMessages ||
            queuedBytes + text.size() > MaximumQueuedBytes)
            return false;
        queuedBytes += text.size();
        incoming.push_back(std::move(text));
        return true;
    }

    void OnEnd() override {
        const std::lock_guard guard(gate);
        failed = true;
        // The queue and its byte count are reset under one lock, so the count stays the sum of the
        // queued sizes.
        incoming.clear();
        queuedBytes = 0;
    }

    std::mutex gate;
    std::deque<std::string> incoming;
    std::size_t queuedBytes = 0;
};

QrxRelaySocket::QrxRelaySocket(engine::WebAddress server, std::string path,
                               std::filesystem::path trustedCertificate)
    : inbox(std::make_shared<Inbox>()),
      socket(std::make_unique<engine::WebSocket>(
          engine::WebSocket::Options{std::move(server), std::move(path), std::string(Subprotocol),
                                     MaximumMessageBytes, std::move(trustedCertificate)},
          inbox)) {}

QrxRelaySocket::~QrxRelaySocket() = default;

bool QrxRelaySocket::TrySend(std::string message) {
    return open && socket->TrySend(std::move(message));
}

void QrxRelaySocket::Pump() {
    // The socket is tested again on each round because a handler may have disposed of it. The
    // flags are read again too, so a failure ends delivery in mid-loop.
    for (int delivered = 0; socket && delivered < MaximumMessagesPerPump; ++delivered) {
        failed = inbox->failed;
        open = inbox->connected && !failed;
        const std::optional<std::string> text = open ? inbox->Take() : std::nullopt;
        if (!text) return;
        Message.Raise(*text);
    }
}

void QrxRelaySocket::Dispose() {
    socket.reset();
    // With this cleared, TrySend returns false before it reaches the null socket.
    open = false;
}

}  // namespace QRX::Multiplayer
