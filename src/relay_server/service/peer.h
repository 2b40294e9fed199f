#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace QRX::Relay {

class Room;

/// A round trip to one player.
struct RoundTrip {
    void Note(double measuredMs, double now) {
        if (ms) jitterMs += (std::abs(measuredMs - *ms) - jitterMs) * 0.25;
        ms = measuredMs;
        notedAt = now;
    }

    std::optional<double> ms;
    double jitterMs = 0;
    double notedAt = 0;
};

/// One WebSocket, as the service sees it. The game, the identity and the room belong to it.
class Peer {
public:
    virtual ~Peer() = default;

    /// Queues a text frame, from any thread. A peer that has let too much pile up is dropped
    /// instead.
    virtual void Send(std::string_view frame) = 0;
    /// The same for a frame that is these pieces one after the other.
    virtual void SendJoined(std::span<const std::string_view> pieces) {
        std::string frame;
        for (const std::string_view piece : pieces) frame += piece;
        Send(frame);
    }

    std::string address;

    /// Guards all that follows. Its uploads and the pushes of every room read it beside the calls
    /// that change it; it is the last lock taken, and nothing is called while it is held.
    mutable std::mutex lock;
    RoundTrip roundTrip;
    int matchVersion = 0;  ///< 0 until it has asked for the configuration
    int userId = 0;        ///< 0 until it has authenticated
    std::string display;
    std::string syncSession;  ///< of the seat it took last
    /// The same seat's number, or 0; set with `syncSession` under the lock, but read without it by
    /// the uploads and pushes of its room.
    std::atomic<std::uint64_t> seatNumber = 0;
    std::weak_ptr<Room> seat;
    /// The relay of its room when that is another of the cluster, which its room's traffic is
    /// passed to; empty when its seat, if any, is here.
    std::string home;
    std::uint64_t relayedAs = 0;  ///< its number among this relay's sockets, once it has one
};

}  // namespace QRX::Relay
