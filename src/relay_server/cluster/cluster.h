#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "relay_server/cluster/redis_link.h"

namespace QRX::Relay {

/// What one relay of a cluster tells another.
struct RelayMessage {
    enum class Kind : char {
        Call = 'c',    ///< a player's request, for the relay of its room; answered by Answer
        Answer = 'a',  ///< the reply to a Call
        Upload = 'u',  ///< a socket's upload, for the relay of its room
        Frame = 'f',   ///< what the room's relay sends a socket of the other's
        Closed = 'x',  ///< the socket is gone, or holds a seat elsewhere now
        Gone = 'g',    ///< the socket holds no seat here
    };

    Kind kind = Kind::Call;
    std::string from;      ///< the sending relay
    std::uint64_t id = 0;  ///< of the call, or of the socket on the relay it is connected to
    std::string body;
};

/// Another relay's rooms, as it last said.
struct Listing {
    std::string relay;
    std::string rooms;  ///< a JSON array of their descriptions
};

/// This relay's place in a cluster of relays that share one Redis server: it says that it is
/// alive and which rooms it has, reads what the others say, keeps room codes unique among them
/// all, and carries messages between them. Messages are published and received on threads of its
/// own; the rest waits for Redis and belongs on one worker.
class Cluster {
public:
    /// A relay that has not said it is alive for so long is taken for dead, and its rooms with it.
    static constexpr int aliveMs = 5000;
    static constexpr double beatSeconds = 1.0;

    /// Connects and says that it is alive. Throws with one clear line when it cannot.
    explicit Cluster(const std::string& url);
    ~Cluster();

    const std::string& Id() const { return id; }
    /// Starts taking messages in; `receive` runs on a thread of the cluster's own.
    void Start(std::function<void(RelayMessage)> receive);
    /// From any thread; never waits.
    void Send(const std::string& relay, RelayMessage message);

    // Each of these waits for Redis.
    /// Says that this relay is alive with these rooms and keeps their codes, and gives what every
    /// other relay that is alive said.
    std::vector<Listing> Beat(const std::string& rooms, std::span<const std::string> codes);
    /// The relay that has the code now: this one, when it was free.
    std::string Claim(const std::string& code);
    /// The live relay that has the code, if any.
    std::optional<std::string> Owner(const std::string& code);
    void Release(const std::string& code);

    /// A room's code as the cluster knows it, with its match version.
    static std::string CodeOf(int matchVersion, std::string_view room);

private:
    void Publish();
    void Subscribe();

    const std::string url;
    const std::string id;
    RedisLink link;

    std::function<void(RelayMessage)> receive;
    std::mutex lock;  ///< guards what follows
    std::condition_variable wake;
    std::vector<std::pair<std::string, std::string>> outgoing;  ///< channel and message
    RedisLink* listening = nullptr;
    bool stopping = false;
    std::thread publisher, subscriber;
};

}  // namespace QRX::Relay
