#include "relay_server/transport/connection.h"

#include <fmt/format.h>
#include <openssl/err.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/post.hpp>
#include <cerrno>
#include <climits>
#include <cstring>

#include "engine/core/log.h"

// A connection speaks TLS on its socket itself rather than through a stream of the library: so
// it writes all that a tick has for it at once, holds no buffer while it has nothing to read or
// write, and can move from loop to loop with nothing but its socket. Each loop hears of its
// sockets from a readiness set of its own, edge-triggered: a socket is read when something has
// come, and read to its end, so that it is never asked only to find it empty, and no wait is
// registered anew for each read.

namespace QRX::Relay {
namespace {

using Failure = boost::system::error_code;

constexpr double pingSeconds = 2.0;
/// A connection written to so lately is being pushed snapshots, which a ping may go along with.
constexpr double pushedWithinSeconds = 0.5;
/// Beyond this a connection is read more slowly, whatever it sends, and a ping ends it.
constexpr Rate messageRate{60, 120};
constexpr std::uint8_t textFrame = 0x1, closeFrame = 0x8, pingFrame = 0x9, pongFrame = 0xA;
/// Buffers that have had nothing to write for so long give their memory back.
constexpr double idleBufferSeconds = 1.0;
/// What is kept of an empty buffer for reading the socket, which an upload fits in.
constexpr std::size_t keptInputBytes = 1024;

// TLS writes straight to the socket, as the library's own socket BIO would, but never raises
// SIGPIPE on a peer that has gone. It reads what the connection has read for it: a read that
// comes back short has emptied the socket, so the next waits for the socket's readiness without
// a call to the system.

Connection::Wire& WireOf(BIO* bio) {
    return *static_cast<Connection::Wire*>(BIO_get_data(bio));
}

int WriteSocket(BIO* bio, const char* bytes, int size) {
    BIO_clear_retry_flags(bio);
    const ssize_t sent =
        ::send(WireOf(bio).socket, bytes, static_cast<std::size_t>(size), MSG_NOSIGNAL);
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        BIO_set_retry_write(bio);
    return static_cast<int>(sent);
}

// What the socket gave, for TLS to read.
int ReadSocket(BIO* bio, char* bytes, int size) {
    BIO_clear_retry_flags(bio);
    Connection::Wire& wire = WireOf(bio);
    const std::size_t left = wire.input.size() - wire.taken;
    if (left == 0) {
        if (wire.ended) return 0;
        BIO_set_retry_read(bio);
        return -1;
    }
    const std::size_t given = std::min(left, static_cast<std::size_t>(size));
    std::memcpy(bytes, wire.input.data() + wire.taken, given);
    wire.taken += given;
    if (wire.taken == wire.input.size()) {
        wire.input.clear();
        wire.taken = 0;
    }
    return static_cast<int>(given);
}

long ControlSocket(BIO*, int command, long, void*) {
    return command == BIO_CTRL_FLUSH ? 1 : 0;
}

int OpenSocket(BIO* bio) {
    BIO_set_init(bio, 1);
    return 1;
}

const BIO_METHOD* SocketMethod() {
    static BIO_METHOD* const method = [] {
        BIO_METHOD* made = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "relay socket");
        BIO_meth_set_write(made, WriteSocket);
        BIO_meth_set_read(made, ReadSocket);
        BIO_meth_set_ctrl(made, ControlSocket);
        BIO_meth_set_create(made, OpenSocket);
        return made;
    }();
    return method;
}

SSL* NewTls(SSL_CTX* context, Connection::Wire& wire) {
    SSL* ssl = SSL_new(context);
    BIO* bio = BIO_new(SocketMethod());
    if (!ssl || !bio) {
        SSL_free(ssl);
        BIO_free(bio);
        throw std::runtime_error("Out of memory for TLS.");
    }
    BIO_set_data(bio, &wire);
    SSL_set_bio(ssl, bio, bio);
    SSL_set_accept_state(ssl);
    return ssl;
}

/// What to do after a TLS call that did not go through.
enum class Next { Read, Write, End };

Next AfterFailure(SSL* ssl, int result) {
    switch (SSL_get_error(ssl, result)) {
        case SSL_ERROR_WANT_READ: return Next::Read;
        case SSL_ERROR_WANT_WRITE: return Next::Write;
        default:
            // The peer has gone or broken the protocol; what it left in the queue is its own.
            ERR_clear_error();
            return Next::End;
    }
}

}  // namespace

// Loops

void Loop::MarkToWrite(std::shared_ptr<Connection> connection) {
    const std::lock_guard guard(lock);
    marked.push_back(std::move(connection));
    if (!std::exchange(posted, true)) asio::post(events, [this] { WriteMarked(); });
}

void Loop::WriteMarked() {
    {
        const std::lock_guard guard(lock);
        marked.swap(writing);
        posted = false;
    }
    for (const std::shared_ptr<Connection>& connection : writing) connection->Write(*this);
    writing.clear();
}

Loop::Loop(int index)
    : index(index), readiness(epoll_create1(EPOLL_CLOEXEC)), readinessWatch(events.get_executor()) {
    if (readiness < 0) throw std::runtime_error("Cannot make a readiness set for a loop.");
    readinessWatch.assign(readiness);
}

void Loop::Listen() {
    readinessWatch.async_wait(asio::posix::descriptor_base::wait_read, [this](Failure failure) {
        if (failure) return;
        Hear();
        Listen();
    });
}

void Loop::Hear() {
    std::array<epoll_event, 256> ready{};
    const int count = epoll_wait(readiness, ready.data(), static_cast<int>(ready.size()), 0);
    // Held, since one's step may end another.
    heard.clear();
    for (int i = 0; i < count; ++i) {
        heard.emplace_back(static_cast<Connection*>(ready[i].data.ptr)->shared_from_this(),
                           std::uint32_t{ready[i].events});
    }
    // One call for each, since a step may move the connection to another loop's thread.
    for (const auto& [connection, what] : heard) {
        connection->Heard((what & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0,
                          (what & (EPOLLOUT | EPOLLHUP | EPOLLERR)) != 0,
                          (what & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0);
    }
    heard.clear();
    // A full pass may have left sockets unheard, and the set tells of them only when something
    // new comes: hear them after what else is waiting on the loop.
    if (count == static_cast<int>(ready.size())) asio::post(events, [this] { Hear(); });
}

void Loop::Adopt(const std::shared_ptr<Connection>& connection) {
    connection->place = connections.size();
    connections.push_back(connection);
    epoll_event wanted{};
    wanted.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
    wanted.data.ptr = connection.get();
    if (epoll_ctl(readiness, EPOLL_CTL_ADD, connection->Descriptor(), &wanted) != 0)
        throw std::runtime_error(fmt::format("Cannot watch a socket: {}.", std::strerror(errno)));
}

void Loop::Release(Connection& connection) {
    epoll_ctl(readiness, EPOLL_CTL_DEL, connection.Descriptor(), nullptr);
    std::erase_if(paused, [&](const auto& held) { return held.get() == &connection; });
    const std::size_t at = connection.place;
    if (at >= connections.size() || connections[at].get() != &connection) return;
    connections[at] = std::move(connections.back());
    connections[at]->place = at;
    connections.pop_back();
}

void Loop::Pause(const std::shared_ptr<Connection>& connection) {
    paused.push_back(connection);
}

void Loop::Look(double now) {
    for (std::size_t i = 0; i < paused.size();) {
        if (paused[i]->PausedUntil() > now) {
            ++i;
            continue;
        }
        const std::shared_ptr<Connection> due = std::move(paused[i]);
        paused[i] = std::move(paused.back());
        paused.pop_back();
        due->Resume();
    }
    if (now < nextWatchAt) return;
    nextWatchAt = now + 1.0;
    // Backwards, since a connection that ends takes the last one's place.
    for (std::size_t i = connections.size(); i-- > 0;) {
        if (i >= connections.size()) continue;
        const std::shared_ptr<Connection> watched = connections[i];
        watched->Watch(now);
    }
}

// Connections

Connection::Connection(Loop& start, Socket socket, std::string from, SSL_CTX* tls, Commons& commons)
    : commons(commons), loop(&start), wire{-1}, ssl(NewTls(tls, wire)) {
    address = std::move(from);
    Failure failure;
    socket.non_blocking(true, failure);
    // From now on the connection's own: its loop hears of it.
    wire.socket = socket.release(failure);
    const std::lock_guard guard(commons.census.lock);
    ++commons.census.total;
    ++commons.census.byAddress[address];
}

Connection::~Connection() {
    Close();
    SSL_free(ssl);
    const std::lock_guard guard(commons.census.lock);
    --commons.census.total;
    if (--commons.census.byAddress[address] == 0) commons.census.byAddress.erase(address);
}

void Connection::Start() {
    openedAt = Now();
    deadline = openedAt + commons.settings.handshakeSeconds;
    Guarded([&] {
        loop->Adopt(shared_from_this());
        Read();
    });
}

void Connection::Close() {
    if (wire.socket >= 0) ::close(std::exchange(wire.socket, -1));
}

template <class Step>
void Connection::Guarded(Step step) {
    try {
        step();
    } catch (const std::exception& fault) {
        engine::LogError("A connection from {} failed and was closed: {}", address, fault.what());
        Drop();
    }
}

void Connection::AwaitWriting() {
    if (open) waitingToWrite = true;
}

void Connection::Heard(bool input, bool room, bool hungUp) {
    readable |= input;
    closedThere |= hungUp;
    const bool read = input && std::exchange(awaitingInput, false);
    const bool write = room && std::exchange(waitingToWrite, false);
    if (read || write) Guarded([&] { Ready(); });
}

bool Connection::Fill() {
    if (!readable || wire.ended) {
        awaitingInput = !wire.ended;
        return wire.ended;
    }
    std::size_t taken = 0;
    while (true) {
        const ssize_t got = ::recv(wire.socket, loop->scratch.data(), loop->scratch.size(), 0);
        if (got > 0) {
            wire.input.append(loop->scratch.data(), static_cast<std::size_t>(got));
            taken += static_cast<std::size_t>(got);
            // A short read took all there was; what comes next makes the socket ready again. Its
            // end, when it came with the last bytes, is read at once, since nothing follows it.
            if (static_cast<std::size_t>(got) < loop->scratch.size() && !closedThere) {
                readable = false;
                break;
            }
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            readable = false;
            break;
        }
        // The peer has closed, or the socket failed: TLS reads to the end of what came.
        wire.ended = true;
        break;
    }
    if (taken > 0 || wire.ended) return true;
    awaitingInput = true;
    return false;
}

void Connection::Receive() {
    if (!open || !Fill()) return;
    asio::post(loop->events,
               [self = shared_from_this()] { self->Guarded([&] { self->Ready(); }); });
}

void Connection::Ready() {
    Proceed();
    if (written < outgoing.size()) Flush();
    Settle();
}

void Connection::Drop() {
    if (!open) return;
    const std::shared_ptr<Connection> self = shared_from_this();
    open = false;
    {
        const std::lock_guard guard(sendLock);
        closed = true;
        std::string().swap(waiting);
    }
    // Out of its loop's readiness set before its number can be given to another socket.
    if (!away) loop->Release(*this);
    Close();
}

void Connection::Watch(double now) {
    if (now >= deadline || (phase == Phase::Socket && !SignedIn() &&
                            now >= openedAt + commons.settings.handshakeSeconds))
        return Drop();
    // A ping that was parked a second ago, and found no snapshot to go with, goes alone.
    if (pingParked) {
        Queue({});
    } else if (phase == Phase::Socket && !pingSentAt && now >= lastPongAt + pingSeconds) {
        now < lastWrittenAt + pushedWithinSeconds ? ParkPing() : SendPing();
    }
    // The buffers are kept while the room sends, and given back once it has stopped.
    if (written == outgoing.size() && now >= lastWrittenAt + idleBufferSeconds) {
        std::string().swap(outgoing);
        written = 0;
        const std::lock_guard guard(sendLock);
        if (waiting.empty()) std::string().swap(waiting);
    }
    if (frames) frames->Shrink();
    if (wire.input.empty() && wire.input.capacity() > keptInputBytes)
        std::string().swap(wire.input);
}

bool Connection::SignedIn() {
    if (signedIn) return true;
    const std::lock_guard guard(lock);
    return signedIn = userId != 0;
}

void Connection::Throttle() {
    const double now = Now();
    if (messages.Take(messageRate, now)) return;
    paused = true;
    pausedUntil = now + (messages.WaitMs(messageRate, now) + 10) / 1000.0;
    loop->Pause(shared_from_this());
}

void Connection::Resume() {
    paused = false;
    Guarded([&] {
        Proceed();
        Settle();
    });
}

// Reading

void Connection::Proceed() {
    if (Stalled()) return;
    if (phase == Phase::Requests && nextRequest) {
        nextRequest = false;
        HandleRequest(requests->Next());
    }
    if (phase == Phase::Socket) ReadFrames();
    Read();
}

void Connection::Read() {
    while (!Stalled()) {
        if (phase == Phase::Handshake) {
            if (!Handshake()) return;
            continue;
        }
        // With nothing held, here or by TLS, a read would only say that it needs more.
        if (wire.input.empty() && !wire.ended && !SSL_has_pending(ssl)) {
            if (!Fill()) return;
            continue;
        }
        const int got = SSL_read(ssl, loop->scratch.data(), static_cast<int>(loop->scratch.size()));
        if (got > 0) {
            Take({loop->scratch.data(), static_cast<std::size_t>(got)});
            continue;
        }
        switch (AfterFailure(ssl, got)) {
            case Next::Read:
                if (Fill()) continue;
                return;
            case Next::Write: return AwaitWriting();
            case Next::End: return Drop();
        }
    }
}

bool Connection::Handshake() {
    const int result = SSL_do_handshake(ssl);
    if (result == 1) {
        phase = Phase::Requests;
        requests = std::make_unique<RequestReader>(commons.settings);
        return true;
    }
    switch (AfterFailure(ssl, result)) {
        case Next::Read: return Fill();
        case Next::Write: AwaitWriting(); break;
        case Next::End: Drop();
    }
    return false;
}

void Connection::Take(std::string_view bytes) {
    if (phase == Phase::Requests) return HandleRequest(requests->Take(bytes));
    frames->Append(bytes);
    ReadFrames();
}

void Connection::HandleRequest(RequestReader::State state) {
    switch (state) {
        case RequestReader::State::More: return;
        case RequestReader::State::Fault: return Drop();
        case RequestReader::State::Chunked:
            return Respond(501, "Not Implemented", "Send the body whole.\n", true);
        case RequestReader::State::Whole: StayAlive(); return Route();
    }
}

void Connection::Route() {
    const std::string_view path = requests->Target();
    if (path == Service::socketPath && commons.settings.webSocket && requests->IsUpgrade())
        return Upgrade();
    if (!Service::TakesPosts(path)) return Respond(404, "Not Found", "Not found.\n");
    if (!requests->IsPost()) return Respond(405, "Method Not Allowed", "Use POST.\n");
    answering = true;
    const auto respond = [self = shared_from_this(),
                          executor = loop->events.get_executor()](std::string reply) {
        asio::post(executor, [self, reply = std::move(reply)] {
            self->Guarded([&] { self->Respond(200, "OK", reply); });
        });
    };
    commons.Serve(
        [&](Service& service) { service.HandlePost(path, requests->Body(), address, respond); });
}

void Connection::Upgrade() {
    if (!requests->Offers(Service::subprotocol))
        return Respond(400, "Bad Request", "Unknown subprotocol.\n");
    const std::string_view key = requests->Field("Sec-WebSocket-Key");
    if (key.empty() || key.size() > 24)
        return Respond(400, "Bad Request", "Missing or bad Sec-WebSocket-Key.\n", true);
    if (requests->Field("Sec-WebSocket-Version") != "13") {
        return Respond(426, "Upgrade Required", "Speak WebSocket version 13.\n", true,
                       "Sec-WebSocket-Version: 13\r\n");
    }
    Queue(
        fmt::format("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                    "Connection: upgrade\r\nSec-WebSocket-Accept: {}\r\n"
                    "Sec-WebSocket-Protocol: {}\r\n\r\n",
                    AcceptKey(key), Service::subprotocol));
    phase = Phase::Socket;
    frames.emplace(static_cast<std::size_t>(commons.settings.maxRequestBytes));
    frames->Append(requests->Rest());
    requests.reset();
    {
        const std::lock_guard guard(sendLock);
        upgraded = true;
    }
    SendPing();
    ReadFrames();
}

void Connection::ReadFrames() {
    while (!Stalled()) {
        const std::optional<FrameReader::Event> event = frames->Next();
        if (!event) break;
        switch (event->kind) {
            case FrameReader::Event::Kind::Text:
                Deliver(event->payload);
                Throttle();
                break;
            case FrameReader::Event::Kind::Ping:
                // No client of ours pings, so a ping is paid for like a message.
                if (!messages.Take(messageRate, Now())) return Drop();
                QueueFrame(pongFrame, event->payload);
                break;
            case FrameReader::Event::Kind::Pong: NotePong(); break;
            case FrameReader::Event::Kind::Close:
                QueueFrame(closeFrame, {});
                ending = true;
                break;
            case FrameReader::Event::Kind::Fault: return Drop();
        }
    }
    if (frames && frames->Waiting() == 0) frames->Shrink();
}

void Connection::Deliver(std::string_view text) {
    StayAlive();
    std::optional<Service::Frame> frame = commons.service->ReadFrame(text);
    if (!frame) return Drop();
    const std::shared_ptr<Peer> self = shared_from_this();
    if (frame->upload) return commons.service->HandleFrame(self, std::move(*frame));
    // A request may seat it elsewhere.
    mayMove = true;
    commons.Serve([&](Service& service) { service.HandleFrame(self, std::move(*frame)); });
}

void Connection::NotePong() {
    if (!pingSentAt) return;
    StayAlive();
    lastPongAt = Now();
    const double ms = (lastPongAt - *std::exchange(pingSentAt, std::nullopt)) * 1000.0;
    const std::lock_guard guard(lock);
    roundTrip.Note(ms, lastPongAt);
}

// Writing

void Connection::Send(std::string_view frame) {
    SendJoined(std::span(&frame, 1));
}

void Connection::SendJoined(std::span<const std::string_view> pieces) {
    Loop* toMark = nullptr;
    {
        const std::lock_guard guard(sendLock);
        if (closed || !upgraded) return;
        if (waiting.size() > static_cast<std::size_t>(commons.settings.maxSendQueueBytes)) {
            overflowed = true;
        } else {
            AppendFrame(waiting, textFrame, pieces);
        }
        if (!std::exchange(marked, true)) toMark = loop;
        // From a room of another loop, or an answer that a worker gave.
        sentFromAfar |= !loop->events.get_executor().running_in_this_thread();
    }
    if (toMark) toMark->MarkToWrite(shared_from_this());
}

void Connection::Queue(std::string_view bytes) {
    bool mark = false;
    {
        const std::lock_guard guard(sendLock);
        if (closed) return;
        waiting += bytes;
        mark = !std::exchange(marked, true);
    }
    if (mark) loop->MarkToWrite(shared_from_this());
}

void Connection::QueueFrame(std::uint8_t opcode, std::string_view payload) {
    std::string frame;
    AppendFrame(frame, opcode, payload);
    Queue(frame);
}

void Connection::Respond(int status, std::string_view reason, std::string_view body, bool last,
                         std::string_view extraHeader) {
    answering = responded = true;
    const bool keepAlive = !last && requests->KeepAlive();
    const std::string_view version = requests->Version();
    std::string text = fmt::format(
        "{} {} {}\r\nContent-Type: text/plain; charset=utf-8\r\nCache-Control: no-store\r\n"
        "Content-Length: {}\r\n{}",
        version, status, reason, body.size(), extraHeader);
    if (keepAlive && version == "HTTP/1.0") text += "Connection: keep-alive\r\n";
    if (!keepAlive && version == "HTTP/1.1") text += "Connection: close\r\n";
    text += "\r\n";
    text += body;
    ending = !keepAlive;
    Queue(text);
}

void Connection::ParkPing() {
    const std::lock_guard guard(sendLock);
    if (closed) return;
    AppendFrame(waiting, pingFrame, std::string_view());
    pingWaiting = pingParked = true;
}

void Connection::SendPing() {
    pingSentAt = Now();
    QueueFrame(pingFrame, {});
}

void Connection::Write(Loop& caller) {
    {
        const std::lock_guard guard(sendLock);
        // Marked on a loop it has left: its new one writes it.
        if (loop != &caller || moving) return;
        marked = false;
        mayMove |= std::exchange(sentFromAfar, false);
    }
    Guarded([&] {
        Flush();
        Settle();
    });
}

void Connection::Flush() {
    if (!open || away || waitingToWrite) return;
    while (true) {
        if (written == outgoing.size()) {
            outgoing.clear();
            written = 0;
            bool tooMuch = false;
            {
                const std::lock_guard guard(sendLock);
                tooMuch = overflowed;
                outgoing.swap(waiting);
                // It is timed from when it leaves.
                if (std::exchange(pingWaiting, false)) {
                    pingSentAt = Now();
                    pingParked = false;
                }
            }
            if (tooMuch) return Drop();
            if (outgoing.empty()) break;
        }
        const std::size_t left = std::min<std::size_t>(outgoing.size() - written, INT_MAX);
        const int sent = SSL_write(ssl, outgoing.data() + written, static_cast<int>(left));
        if (sent > 0) {
            written += static_cast<std::size_t>(sent);
            continue;
        }
        switch (AfterFailure(ssl, sent)) {
            case Next::Read: return Receive();
            case Next::Write: return AwaitWriting();
            case Next::End: return Drop();
        }
    }
    lastWrittenAt = Now();
    if (ending) return End();
    if (std::exchange(responded, false)) {
        answering = false;
        nextRequest = true;
        Throttle();
        Proceed();
    }
}

void Connection::End() {
    SSL_shutdown(ssl);
    ERR_clear_error();
    Drop();
}

// Moving

void Connection::Settle() {
    if (!std::exchange(mayMove, false) || !open || away || phase != Phase::Socket) return;
    std::shared_ptr<Room> room;
    {
        const std::lock_guard guard(lock);
        room = seat.lock();
    }
    if (!room) return;
    const int part = commons.service->PartOf(*room, static_cast<int>(commons.loops.size()));
    if (Loop& target = *commons.loops[static_cast<std::size_t>(part)]; &target != loop)
        MoveTo(target);
}

void Connection::MoveTo(Loop& target) {
    const std::shared_ptr<Connection> self = shared_from_this();
    // What it has read goes with it, and its new loop looks at the socket afresh.
    waitingToWrite = awaitingInput = false;
    readable = true;
    away = true;
    loop->Release(*this);
    {
        const std::lock_guard guard(sendLock);
        loop = &target;
        moving = true;
    }
    asio::post(target.events, [self] { self->Arrive(); });
}

void Connection::Arrive() {
    away = false;
    if (!open) return;
    Guarded([&] { loop->Adopt(shared_from_this()); });
    if (!open) return;
    if (paused) loop->Pause(shared_from_this());
    {
        const std::lock_guard guard(sendLock);
        moving = marked = false;
    }
    mayMove = true;
    Guarded([&] {
        Proceed();
        Flush();
        Settle();
    });
}

}  // namespace QRX::Relay
