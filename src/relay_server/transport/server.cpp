#include "relay_server/transport/server.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <mutex>
#include <thread>

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "relay_server/service/service.h"
#include "relay_server/transport/wire_limits.h"

// One file for the listener and its connections, because each file that uses Beast is slow to
// compile. There is an event loop for each core, and a connection stays on the loop that took it
// in. Each loop pushes to its own share of the rooms, and uploads go straight to their room: both
// take only that room's lock. The rest of the service's calls, which are far fewer, hold its one
// lock. Whatever it sends goes back to the connection's own loop.

namespace QRX::Relay {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using namespace std::chrono_literals;
using Executor = asio::io_context::executor_type;
using Socket = asio::basic_stream_socket<asio::ip::tcp, Executor>;
using Timer = asio::steady_timer::rebind_executor<Executor>::other;
using Failure = boost::system::error_code;

constexpr auto tickPeriod = 5ms;
constexpr double pingSeconds = 2.0;
constexpr int kernelSendBytes = 64 * 1024;
/// Beyond this a connection is read more slowly, whatever it sends, and a ping ends it.
constexpr Rate messageRate{60, 120};

/// Counts the open connections, in all and by address, and how fast each address opens them.
struct Census {
    std::mutex lock;
    int total = 0;
    std::unordered_map<std::string, int> byAddress;
    std::unordered_map<std::string, Allowance> openings;
    int admitted = 0;
};

class Connection;

/// Frames for the connections of one loop, gathered from every loop and handed over together, so
/// that a tick's pushes cost each loop one wake-up.
struct Outbox {
    std::mutex lock;  ///< guards the frames gathered and whether a hand-over is on its way
    std::vector<std::pair<std::shared_ptr<Connection>, std::string>> frames, handing;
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
    std::vector<std::unique_ptr<Outbox>> outboxes;  ///< by loop
};

void HandOver(Commons& commons, std::size_t loop);

/// An IPv6 customer has a whole /64 to pick addresses from.
std::string AddressKey(const asio::ip::address& address) {
    if (address.is_v4()) return address.to_string();
    if (address.to_v6().is_v4_mapped())
        return make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    auto bytes = address.to_v6().to_bytes();
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    return asio::ip::address_v6(bytes).to_string();
}

/// One client: TLS, then form posts, which an upgrade may turn into a WebSocket.
class Connection final : public Peer, public std::enable_shared_from_this<Connection> {
public:
    Connection(Socket socket, std::size_t loop, std::string from, asio::ssl::context& tls,
               Commons& commons)
        : commons(commons),
          loop(loop),
          executor(socket.get_executor()),
          watch(executor),
          pause(executor),
          stream(std::move(socket), tls),
          incoming(WireLimits::BufferBytes(commons.settings)) {
        address = std::move(from);
        const std::lock_guard guard(commons.census.lock);
        ++commons.census.total;
        ++commons.census.byAddress[address];
    }
    ~Connection() override {
        const std::lock_guard guard(commons.census.lock);
        --commons.census.total;
        if (--commons.census.byAddress[address] == 0) commons.census.byAddress.erase(address);
    }

    /// On the connection's own loop.
    void Start() {
        openedAt = Now();
        deadline = openedAt + commons.settings.handshakeSeconds;
        Watch();
        stream.next_layer().async_handshake(asio::ssl::stream_base::server,
                                            Then(&Connection::ReadRequest));
    }

    // From the service, on any loop.
    void Send(std::string_view frame) override {
        Outbox& outbox = *commons.outboxes[loop];
        const std::lock_guard guard(outbox.lock);
        outbox.frames.emplace_back(shared_from_this(), std::string(frame));
        if (!std::exchange(outbox.posted, true))
            asio::post(executor, [&commons = commons, loop = loop] { HandOver(commons, loop); });
    }

    /// On its own loop.
    void Queue(std::string frame) {
        if (!Wire().is_open() || !upgraded) return;
        if (queuedBytes > static_cast<std::size_t>(commons.settings.maxSendQueueBytes))
            return Drop();
        queuedBytes += frame.size();
        outgoing.push_back(std::move(frame));
        if (outgoing.size() == 1) WriteFrame();
    }

private:
    using Step = void (Connection::*)();

    /// A completion that takes the next step, unless this one failed. Whatever goes wrong in a
    /// step ends this connection alone.
    struct Completion {
        std::shared_ptr<Connection> self;
        Step next;
        void operator()(Failure failure, const auto&...) const {
            if (failure || !self->Wire().is_open()) return self->Drop();
            try {
                (*self.*next)();
            } catch (const std::exception& fault) {
                engine::LogError("A connection from {} failed and was closed: {}", self->address,
                                 fault.what());
                self->Drop();
            }
        }
    };
    Completion Then(Step next) { return {shared_from_this(), next}; }

    Socket& Wire() { return beast::get_lowest_layer(stream); }
    double Now() const { return commons.clock.RealSeconds(); }
    void StayAlive() { deadline = Now() + commons.settings.idleSeconds; }

    void Drop() {
        Failure ignored;
        Wire().close(ignored);
        watch.cancel();
        pause.cancel();
    }

    // Only the operations under way keep a connection: once the last of them has ended, with
    // whatever failure, nothing is left to hold its socket open.
    void Watch() {
        const double now = Now();
        if (now >= deadline ||
            (upgraded && !SignedIn() && now >= openedAt + commons.settings.handshakeSeconds))
            return Drop();
        if (upgraded && !pingSentAt && now >= lastPongAt + pingSeconds) SendPing();
        watch.expires_after(1s);
        watch.async_wait([weak = weak_from_this()](Failure failure) {
            if (const auto self = weak.lock(); self && !failure) self->Watch();
        });
    }

    bool SignedIn() {
        if (signedIn) return true;
        const std::lock_guard guard(lock);
        return signedIn = userId != 0;
    }

    void Throttled(Step next) {
        if (messages.Take(messageRate, Now())) return (this->*next)();
        pause.expires_after(std::chrono::milliseconds(messages.WaitMs(messageRate, Now()) + 10));
        pause.async_wait(Then(next));
    }

    // Form posts

    void ReadRequest() {
        request.emplace();
        WireLimits::Limit(*request, commons.settings);
        http::async_read_header(stream.next_layer(), incoming, *request,
                                Then(&Connection::ReadBody));
    }

    void ReadBody() {
        if (!WireLimits::MayReadBody(*request))
            return Respond(http::status::not_implemented, "Send the body whole.\n", true);
        http::async_read(stream.next_layer(), incoming, *request, Then(&Connection::Route));
    }

    void Route() {
        StayAlive();
        const auto& message = request->get();
        const std::string_view path = message.target();
        if (path == Service::socketPath && commons.settings.webSocket &&
            beast::websocket::is_upgrade(message))
            return Upgrade();
        if (!Service::TakesPosts(path)) return Respond(http::status::not_found, "Not found.\n");
        if (message.method() != http::verb::post)
            return Respond(http::status::method_not_allowed, "Use POST.\n");
        const auto respond = [self = shared_from_this()](std::string reply) {
            asio::post(self->executor, [self, reply = std::move(reply)]() mutable {
                self->Respond(http::status::ok, std::move(reply));
            });
        };
        commons.Serve(
            [&](Service& service) { service.HandlePost(path, message.body(), address, respond); });
    }

    void Respond(http::status status, std::string body, bool last = false) {
        response = {status, request->get().version(), std::move(body)};
        response.set(http::field::content_type, "text/plain; charset=utf-8");
        response.set(http::field::cache_control, "no-store");
        response.keep_alive(!last && request->get().keep_alive());
        response.prepare_payload();
        http::async_write(stream.next_layer(), response, Then(&Connection::Responded));
    }

    void Responded() {
        if (response.keep_alive()) return Throttled(&Connection::ReadRequest);
        stream.next_layer().async_shutdown(Then(&Connection::Drop));
    }

    // The WebSocket

    void Upgrade() {
        const http::token_list offered(request->get()[http::field::sec_websocket_protocol]);
        if (std::find(offered.begin(), offered.end(), Service::subprotocol) == offered.end()) {
            return Respond(http::status::bad_request, "Unknown subprotocol.\n");
        }
        stream.read_message_max(commons.settings.maxRequestBytes);
        stream.auto_fragment(false);
        stream.set_option(
            beast::websocket::stream_base::decorator([](beast::websocket::response_type& greeting) {
                greeting.set(http::field::sec_websocket_protocol, Service::subprotocol);
            }));
        // A ping is answered inside the read, so it is paid for here; no client of ours pings.
        stream.control_callback([this](beast::websocket::frame_type kind, beast::string_view) {
            if (kind == beast::websocket::frame_type::pong) return NotePong();
            if (kind == beast::websocket::frame_type::ping && !messages.Take(messageRate, Now()))
                Drop();
        });
        stream.async_accept(request->get(), Then(&Connection::Open));
    }

    void Open() {
        upgraded = true;
        request.reset();
        incoming.clear();
        SendPing();
        ReadFrame();
    }

    void ReadFrame() { stream.async_read(incoming, Then(&Connection::Deliver)); }

    void Deliver() {
        StayAlive();
        const std::string_view text(static_cast<const char*>(incoming.data().data()),
                                    incoming.size());
        std::optional<Service::Frame> frame;
        if (stream.got_text()) frame = commons.service->ReadFrame(text);
        if (!frame) return Drop();
        if (frame->upload) {
            commons.service->HandleFrame(shared_from_this(), std::move(*frame));
        } else {
            commons.Serve([&](Service& service) {
                service.HandleFrame(shared_from_this(), std::move(*frame));
            });
        }
        incoming.clear();
        Throttled(&Connection::ReadFrame);
    }

    void WriteFrame() {
        stream.async_write(asio::buffer(outgoing.front()), Then(&Connection::FrameWritten));
    }

    void FrameWritten() {
        queuedBytes -= outgoing.front().size();
        outgoing.pop_front();
        if (!outgoing.empty()) WriteFrame();
    }

    void SendPing() {
        if (std::exchange(writingPing, true)) return;
        pingSentAt = Now();
        stream.async_ping({}, Then(&Connection::PingWritten));
    }

    void PingWritten() { writingPing = false; }

    void NotePong() {
        if (!pingSentAt) return;
        StayAlive();
        lastPongAt = Now();
        const double ms = (lastPongAt - *std::exchange(pingSentAt, std::nullopt)) * 1000.0;
        const std::lock_guard guard(lock);
        roundTrip.Note(ms, lastPongAt);
    }

    Commons& commons;
    const std::size_t loop;
    Executor executor;
    Timer watch;
    Timer pause;
    double openedAt = 0;
    double deadline = 0;
    bool signedIn = false;
    Allowance messages;
    beast::websocket::stream<asio::ssl::stream<Socket>, false> stream;
    beast::flat_buffer incoming;

    std::optional<http::request_parser<http::string_body>> request;
    http::response<http::string_body> response;

    bool upgraded = false;
    std::deque<std::string> outgoing;
    std::size_t queuedBytes = 0;
    std::optional<double> pingSentAt;
    double lastPongAt = 0;
    bool writingPing = false;
};

void HandOver(Commons& commons, std::size_t loop) {
    Outbox& outbox = *commons.outboxes[loop];
    {
        const std::lock_guard guard(outbox.lock);
        outbox.frames.swap(outbox.handing);
        outbox.posted = false;
    }
    for (auto& [connection, frame] : outbox.handing) connection->Queue(std::move(frame));
    outbox.handing.clear();
}

asio::ssl::context MakeTls(const CertificateFiles& files) {
    asio::ssl::context tls(asio::ssl::context::tls_server);
    SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
    SSL_CTX_set_options(tls.native_handle(), SSL_OP_NO_RENEGOTIATION);
    // The quick key exchanges only, whatever the machine's defaults: a slow one costs several
    // times the CPU of a handshake.
    SSL_CTX_set1_groups_list(tls.native_handle(), "X25519:P-256");
    Failure failure;
    tls.use_certificate_chain_file(files.certificate, failure);
    if (failure)
        throw std::runtime_error(
            fmt::format("{} is not a readable PEM certificate.", files.certificate.string()));
    tls.use_private_key_file(files.key, asio::ssl::context::pem, failure);
    if (failure || SSL_CTX_check_private_key(tls.native_handle()) != 1) {
        throw std::runtime_error(
            fmt::format("{} is not the certificate's PEM key.", files.key.string()));
    }
    return tls;
}

/// An event loop and the thread that runs it. The first runs on the thread that calls Run.
struct Loop {
    asio::io_context events{1};
    asio::executor_work_guard<Executor> busy = asio::make_work_guard(events);
    Timer ticker{events};
    std::thread thread;
};

std::vector<std::unique_ptr<Loop>> MakeLoops(int count) {
    std::vector<std::unique_ptr<Loop>> loops;
    for (int i = 0; i < count; ++i) loops.push_back(std::make_unique<Loop>());
    return loops;
}

/// Runs a loop until it is stopped. A fault that escapes a connection ends only that connection,
/// since its operations die with the exception.
void RunLoop(asio::io_context& events) {
    while (true) {
        try {
            events.run();
            return;
        } catch (const std::exception& fault) {
            engine::LogError("A connection failed and was closed: {}", fault.what());
        }
    }
}

}  // namespace

class Server::Listener {
public:
    explicit Listener(const ServerOptions& options)
        : folder(options.dataFolder),
          commons{options.settings},
          tls(MakeTls(options.certificate.certificate.empty()
                          ? EnsureLocalCertificate(folder.Path())
                          : options.certificate)),
          loops(MakeLoops(ThreadCount(options.settings))),
          hashing(ThreadCount(options.settings)),
          service(options.settings, folder.Path() / "accounts.db", commons.clock,
                  [this](auto kind, auto work, auto then) {
                      Offload(kind, std::move(work), std::move(then));
                  }) {
        commons.service = &service;
        for (std::size_t i = 0; i < loops.size(); ++i)
            commons.outboxes.push_back(std::make_unique<Outbox>());
        try {
            acceptor = {
                Events(),
                {asio::ip::make_address(options.bind), static_cast<std::uint16_t>(options.port)}};
        } catch (const boost::system::system_error& failure) {
            throw std::runtime_error(fmt::format("Cannot listen on {} port {}: {}.", options.bind,
                                                 options.port, failure.code().message()));
        }
        port = acceptor.local_endpoint().port();
        Accept();
        for (std::size_t loop = 0; loop < loops.size(); ++loop) Tick(loop);
    }
    ~Listener() {
        Stop();
        for (asio::thread_pool* workers : {&disk, &hashing}) {
            workers->stop();
            workers->join();
        }
        // Frames still waiting hold their connections, whose sockets must go before their loops.
        for (const auto& outbox : commons.outboxes) {
            const std::lock_guard guard(outbox->lock);
            outbox->frames.clear();
            outbox->handing.clear();
        }
    }

    void StopOnSignals() {
        signals.emplace(Events(), SIGINT, SIGTERM).async_wait([this](Failure, int) { Stop(); });
    }

    void Run() {
        for (std::size_t i = 1; i < loops.size(); ++i)
            loops[i]->thread = std::thread([&events = loops[i]->events] { RunLoop(events); });
        RunLoop(Events());
        Stop();
        for (const auto& loop : loops) {
            if (loop->thread.joinable()) loop->thread.join();
        }
    }

    void Stop() {
        for (const auto& loop : loops) loop->events.stop();
    }

    // In the order of need: what is still queued at the end holds connections, and they the
    // commons.
    engine::DataFolder folder;
    Commons commons;
    asio::ssl::context tls;
    std::vector<std::unique_ptr<Loop>> loops;
    int port = 0;

private:
    asio::io_context& Events() { return loops.front()->events; }

    // Each connection goes to the next loop in turn.
    void Accept() {
        const std::size_t loop = nextLoop++ % loops.size();
        acceptor.async_accept(loops[loop]->events, [this, loop](Failure failure, Socket socket) {
            // Out of descriptors, most likely: the next tick tries again.
            accepting = !failure;
            if (failure) return;
            Admit(std::move(socket), loop);
            Accept();
        });
    }

    void Admit(Socket socket, std::size_t loop) {
        Failure gone;
        const std::string from = AddressKey(socket.remote_endpoint(gone).address());
        if (gone || !MayOpen(from)) return;
        socket.set_option(asio::ip::tcp::no_delay(true), gone);
        socket.set_option(asio::socket_base::send_buffer_size(kernelSendBytes), gone);
        const Executor home = socket.get_executor();
        const auto connection =
            std::make_shared<Connection>(std::move(socket), loop, from, tls, commons);
        asio::post(home, [connection] { connection->Start(); });
    }

    bool MayOpen(const std::string& from) {
        Census& census = commons.census;
        const Settings& settings = commons.settings;
        const double now = commons.clock.RealSeconds();
        const std::lock_guard guard(census.lock);
        if (++census.admitted % 4096 == 0)
            std::erase_if(census.openings,
                          [&](const auto& entry) { return entry.second.Unused(now); });
        const auto known = census.byAddress.find(from);
        const bool crowded =
            known != census.byAddress.end() && known->second >= settings.maxConnectionsPerAddress;
        return !crowded && census.total < settings.maxConnections &&
               census.openings[from].Take(settings.connectionOpenings, now);
    }

    // Each loop pushes to the rooms dealt to it, and takes the service's lock only to tidy up.
    void Tick(std::size_t loop) {
        const int part = static_cast<int>(loop), parts = static_cast<int>(loops.size());
        if (service.Push(part, parts))
            commons.Serve([&](Service& rules) { rules.Tidy(part, parts); });
        if (loop == 0 && !std::exchange(accepting, true)) Accept();
        Timer& ticker = loops[loop]->ticker;
        ticker.expires_after(tickPeriod);
        ticker.async_wait([this, loop](Failure) { Tick(loop); });
    }

    /// Writes to the disk go one at a time, and hashes run on a worker for each core.
    void Offload(Service::Work kind, std::function<void()> work, std::function<void()> then) {
        auto& workers = kind == Service::Work::Disk ? disk : hashing;
        asio::post(workers, [this, work = std::move(work), then = std::move(then)] {
            work();
            commons.Serve([&](Service&) { then(); });
        });
    }

    asio::thread_pool disk{1};
    asio::thread_pool hashing;
    Service service;
    asio::basic_socket_acceptor<asio::ip::tcp, Executor> acceptor{Events()};
    std::size_t nextLoop = 0;
    bool accepting = true;
    std::optional<asio::signal_set> signals;
};

Server::Server(const ServerOptions& options) : listener(std::make_unique<Listener>(options)) {}

Server::~Server() = default;

int Server::Port() const {
    return listener->port;
}

void Server::StopOnSignals() {
    listener->StopOnSignals();
}

void Server::Run() {
    listener->Run();
}

void Server::Stop() {
    listener->Stop();
}

}  // namespace QRX::Relay
