#pragma once

#include <openssl/ssl.h>

#include <array>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "relay_server/service/service.h"
#include "relay_server/transport/request_reader.h"
#include "relay_server/transport/socket_frames.h"

namespace QRX::Relay {

namespace asio = boost::asio;
using Executor = asio::io_context::executor_type;
using Socket = asio::basic_stream_socket<asio::ip::tcp, Executor>;
using Timer = asio::steady_timer::rebind_executor<Executor>::other;

class Connection;

/// Counts the open connections, in all and by address, and how fast each address opens them.
struct Census {
    std::mutex lock;
    int total = 0;
    std::unordered_map<std::string, int> byAddress;
    std::unordered_map<std::string, Allowance> openings;
    int admitted = 0;
};

/// An event loop on a thread of its own, and the connections it serves. A connection moves to the
/// loop that pushes to its room, so that one loop serves a room and all its sockets.
struct Loop {
    explicit Loop(int index);

    /// From any thread: writes what the connection has waiting once this loop is done with what
    /// it is doing, together with all else that came meanwhile.
    void MarkToWrite(std::shared_ptr<Connection> connection);
    /// Hears from now on which of its sockets have something to read or room to write.
    void Listen();
    /// On its own thread.
    void Adopt(const std::shared_ptr<Connection>& connection);
    void Release(Connection& connection);
    void Pause(const std::shared_ptr<Connection>& connection);
    /// Goes on with those whose pause is over, and each second looks after all of them.
    void Look(double now);

    const int index;
    asio::io_context events{1};
    asio::executor_work_guard<Executor> busy = asio::make_work_guard(events);
    /// The sockets of its connections, edge-triggered; the loop hears when any is ready.
    const int readiness;
    asio::posix::basic_stream_descriptor<Executor> readinessWatch;
    Timer ticker{events};
    std::thread thread;

    // On its own thread only.
    std::vector<std::shared_ptr<Connection>> connections, paused;
    /// Whatever a read gives; each connection keeps only what it has not handled yet.
    std::array<char, 16 * 1024> scratch{};
    double nextWatchAt = 0;

private:
    void WriteMarked();
    void Hear();

    std::vector<std::pair<std::shared_ptr<Connection>, std::uint32_t>> heard;

    std::mutex lock;  ///< guards the rest
    std::vector<std::shared_ptr<Connection>> marked, writing;
    bool posted = false;
};

/// What all connections share. It outlives them.
struct Commons {
    /// Runs `step` on the service, holding its lock: for all but uploads and pushes.
    template <class Step>
    auto Serve(Step step) {
        const std::lock_guard guard(serviceLock);
        return step(*service);
    }

    Settings settings;
    engine::SystemClock clock;
    Census census;
    std::mutex serviceLock;
    Service* service = nullptr;
    std::vector<Loop*> loops;
};

/// One client: TLS, then form posts, which an upgrade may turn into a WebSocket. It speaks TLS
/// on its socket itself, and gathers all it has to send in one buffer, so that a tick's frames
/// leave in one write and one record.
class Connection final : public Peer, public std::enable_shared_from_this<Connection> {
public:
    /// What TLS reads and writes.
    struct Wire {
        int socket;
        std::string input;  ///< read from the socket, and not yet by TLS
        std::size_t taken = 0;
        bool ended = false;  ///< the socket has nothing more to give
    };

    Connection(Loop& start, Socket socket, std::string from, SSL_CTX* tls, Commons& commons);
    ~Connection() override;

    /// On its own loop.
    void Start();
    int Descriptor() const { return wire.socket; }
    /// On its own loop, when its socket has something to read, or room to write, or its peer
    /// has closed its end.
    void Heard(bool input, bool room, bool hungUp);
    /// Closes the socket of a relay that has stopped, while its loops still stand.
    void Close();
    /// From the service, on any thread.
    void Send(std::string_view frame) override;
    void SendJoined(std::span<const std::string_view> pieces) override;

    // On its own loop.
    void Write(Loop& caller);
    void Watch(double now);
    void Resume();
    double PausedUntil() const { return pausedUntil; }
    std::size_t place = 0;  ///< in its loop's connections

private:
    enum class Phase { Handshake, Requests, Socket };
    /// Whatever goes wrong in a step ends this connection alone.
    template <class Step>
    void Guarded(Step step);
    /// Waits until the socket can be written, and takes the next step then.
    void AwaitWriting();
    /// Takes what the socket holds. False when it has nothing, and then the next step is taken
    /// once something has come.
    bool Fill();
    /// Takes the next step once something has come.
    void Receive();
    void Ready();
    void Drop();
    double Now() const { return commons.clock.RealSeconds(); }
    void StayAlive() { deadline = Now() + commons.settings.idleSeconds; }
    bool SignedIn();
    bool Stalled() const { return paused || answering || ending || away || !open; }
    void Throttle();

    // Reading
    /// Reads on from what it holds, then from the socket, until it must wait.
    void Proceed();
    void Read();
    /// False until it is done.
    bool Handshake();
    void Take(std::string_view bytes);
    void HandleRequest(RequestReader::State state);
    void Route();
    void Upgrade();
    void ReadFrames();
    void Deliver(std::string_view text);
    void NotePong();

    // Writing
    void Queue(std::string_view bytes);
    void QueueFrame(std::uint8_t opcode, std::string_view payload);
    /// Ends the connection once written when `last`, or when the client does not keep it alive.
    void Respond(int status, std::string_view reason, std::string_view body, bool last = false,
                 std::string_view extraHeader = {});
    void SendPing();
    /// Leaves a ping to go out with the next snapshot, which is on its way.
    void ParkPing();
    void Flush();
    void End();

    // Moving
    void Settle();
    void MoveTo(Loop& target);
    void Arrive();

    Commons& commons;
    Loop* loop;  ///< written on its own loop under sendLock, read elsewhere under it
    Wire wire;   ///< and the socket, which the connection owns
    SSL* ssl;

    Phase phase = Phase::Handshake;
    bool open = true;
    bool waitingToWrite = false;
    bool awaitingInput = false;  ///< the next step waits for the socket to be readable
    bool readable = true;        ///< the socket may hold more than has been read
    /// The peer has closed its end: a short read then has not seen that end yet, and no further
    /// readiness will come for it.
    bool closedThere = false;
    bool answering = false;  ///< a request is with the service, or its answer on its way out
    bool responded = false;  ///< its answer is on its way out
    bool nextRequest = false;
    bool ending = false;   ///< once all is written
    bool away = false;     ///< on its way to another loop
    bool mayMove = false;  ///< its seat may have changed since it last looked
    bool paused = false;
    double pausedUntil = 0;
    double openedAt = 0;
    double deadline = 0;
    double lastWrittenAt = 0;
    bool signedIn = false;
    Allowance messages;
    std::optional<double> pingSentAt;
    bool pingParked = false;  ///< waiting to leave with the next snapshot
    double lastPongAt = 0;
    std::unique_ptr<RequestReader> requests;
    std::optional<FrameReader> frames;

    std::string outgoing;  ///< on its way out
    std::size_t written = 0;

    std::mutex sendLock;  ///< guards what follows, and `loop`; taken after any lock of the service
    std::string waiting;  ///< what comes next
    bool marked = false;  ///< in its loop's list of connections to write
    bool closed = false;
    bool upgraded = false;
    bool moving = false;
    bool overflowed = false;
    bool sentFromAfar = false;  ///< by another thread than its loop's
    bool pingWaiting = false;   ///< a parked ping is among what comes next
};

}  // namespace QRX::Relay
