#include "relay_server/transport/server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "relay_server/service/service.h"

// One file for the listener and its connections, because each file that uses Beast is slow to
// compile. Everything here runs on the thread that calls Server::Run.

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
constexpr std::uint32_t mostHeaderBytes = 4096;
constexpr int kernelSendBytes = 64 * 1024;
/// Beyond this a connection is simply read more slowly, whatever it sends.
constexpr Rate messageRate{60, 120};

/// Counts the open connections, in all and by address.
struct Census {
    int total = 0;
    std::unordered_map<std::string, int> byAddress;
};

/// What all connections share. It outlives them.
struct Commons {
    Settings settings;
    engine::SystemClock clock;
    Census census;
    Service* service = nullptr;
};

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
    Connection(Socket socket, std::string from, asio::ssl::context& tls, Commons& commons)
        : commons(commons),
          watch(socket.get_executor()),
          pause(socket.get_executor()),
          stream(std::move(socket), tls) {
        address = std::move(from);
        ++commons.census.total;
        ++commons.census.byAddress[address];
    }
    ~Connection() override {
        --commons.census.total;
        if (--commons.census.byAddress[address] == 0) commons.census.byAddress.erase(address);
    }

    void Start() {
        deadline = Now() + commons.settings.handshakeSeconds;
        Watch();
        stream.next_layer().async_handshake(asio::ssl::stream_base::server,
                                            Then(&Connection::ReadRequest));
    }

    void Send(std::string frame) override {
        if (!Wire().is_open()) return;
        if (queuedBytes > static_cast<std::size_t>(commons.settings.maxSendQueueBytes))
            return Drop();
        queuedBytes += frame.size();
        outgoing.push_back(std::move(frame));
        if (outgoing.size() == 1) WriteFrame();
    }

private:
    using Step = void (Connection::*)();

    /// A completion that takes the next step, unless this one failed.
    struct Completion {
        std::shared_ptr<Connection> self;
        Step next;
        void operator()(Failure failure, const auto&...) const {
            failure || !self->Wire().is_open() ? self->Drop() : (*self.*next)();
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

    void Watch() {
        if (Now() >= deadline) return Drop();
        if (upgraded && !pingSentAt && Now() >= roundTrip.notedAt + pingSeconds) SendPing();
        watch.expires_after(1s);
        watch.async_wait(Then(&Connection::Watch));
    }

    void Throttled(Step next) {
        if (messages.Take(messageRate, Now())) return (this->*next)();
        pause.expires_after(std::chrono::milliseconds(messages.WaitMs(messageRate, Now()) + 10));
        pause.async_wait(Then(next));
    }

    // Form posts

    void ReadRequest() {
        request.emplace();
        request->header_limit(mostHeaderBytes);
        request->body_limit(commons.settings.maxRequestBytes);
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
        commons.service->HandlePost(path, message.body(), address,
                                    [self = shared_from_this()](std::string reply) {
                                        self->Respond(http::status::ok, std::move(reply));
                                    });
    }

    void Respond(http::status status, std::string body) {
        response = {status, request->get().version(), std::move(body)};
        response.set(http::field::content_type, "text/plain; charset=utf-8");
        response.set(http::field::cache_control, "no-store");
        response.keep_alive(request->get().keep_alive());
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
        stream.control_callback([this](beast::websocket::frame_type kind, beast::string_view) {
            if (kind == beast::websocket::frame_type::pong) NotePong();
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
        const std::string_view frame(static_cast<const char*>(incoming.data().data()),
                                     incoming.size());
        if (!stream.got_text() || !commons.service->HandleFrame(shared_from_this(), frame))
            return Drop();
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
        roundTrip.Note((Now() - *std::exchange(pingSentAt, std::nullopt)) * 1000.0, Now());
    }

    Commons& commons;
    Timer watch;
    Timer pause;
    double deadline = 0;
    Allowance messages;
    beast::websocket::stream<asio::ssl::stream<Socket>, false> stream;
    beast::flat_buffer incoming;

    std::optional<http::request_parser<http::string_body>> request;
    http::response<http::string_body> response;

    bool upgraded = false;
    std::deque<std::string> outgoing;
    std::size_t queuedBytes = 0;
    std::optional<double> pingSentAt;
    bool writingPing = false;
};

asio::ssl::context MakeTls(const CertificateFiles& files) {
    asio::ssl::context tls(asio::ssl::context::tls_server);
    SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
    SSL_CTX_set_options(tls.native_handle(), SSL_OP_NO_RENEGOTIATION);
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

}  // namespace

class Server::Listener {
public:
    explicit Listener(const ServerOptions& options)
        : folder(options.dataFolder),
          commons{options.settings},
          tls(MakeTls(options.certificate.certificate.empty()
                          ? EnsureLocalCertificate(folder.Path())
                          : options.certificate)),
          service(options.settings, folder.Path() / "accounts.db", commons.clock,
                  [this](auto work, auto then) { Offload(std::move(work), std::move(then)); }) {
        commons.service = &service;
        try {
            acceptor = {
                events,
                {asio::ip::make_address(options.bind), static_cast<std::uint16_t>(options.port)}};
        } catch (const boost::system::system_error& failure) {
            throw std::runtime_error(fmt::format("Cannot listen on {} port {}: {}.", options.bind,
                                                 options.port, failure.code().message()));
        }
        port = acceptor.local_endpoint().port();
        Accept();
        Tick();
    }
    ~Listener() {
        worker.stop();
        worker.join();
    }

    void StopOnSignals() {
        signals.emplace(events, SIGINT, SIGTERM).async_wait([this](Failure, int) {
            events.stop();
        });
    }

    // In the order of need: what is still queued at the end holds connections, and they the
    // commons.
    engine::DataFolder folder;
    Commons commons;
    asio::ssl::context tls;
    asio::io_context events{1};
    int port = 0;

private:
    void Accept() {
        acceptor.async_accept(events, [this](Failure failure, Socket socket) {
            // Out of descriptors, most likely: the next tick tries again.
            accepting = !failure;
            if (failure) return;
            Admit(std::move(socket));
            Accept();
        });
    }

    void Admit(Socket socket) {
        Failure gone;
        const std::string from = AddressKey(socket.remote_endpoint(gone).address());
        const Census& census = commons.census;
        const auto known = census.byAddress.find(from);
        const bool crowded = known != census.byAddress.end() &&
                             known->second >= commons.settings.maxConnectionsPerAddress;
        if (gone || crowded || census.total >= commons.settings.maxConnections) return;
        socket.set_option(asio::ip::tcp::no_delay(true), gone);
        socket.set_option(asio::socket_base::send_buffer_size(kernelSendBytes), gone);
        std::make_shared<Connection>(std::move(socket), from, tls, commons)->Start();
    }

    void Tick() {
        service.Tick();
        if (!std::exchange(accepting, true)) Accept();
        ticker.expires_after(tickPeriod);
        ticker.async_wait([this](Failure) { Tick(); });
    }

    void Offload(std::function<void()> work, std::function<void()> then) {
        asio::post(worker, [this, work = std::move(work), then = std::move(then)]() mutable {
            work();
            asio::post(events, std::move(then));
        });
    }

    Service service;
    asio::thread_pool worker{1};
    asio::basic_socket_acceptor<asio::ip::tcp, Executor> acceptor{events};
    bool accepting = true;
    Timer ticker{events};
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
    listener->events.run();
}

void Server::Stop() {
    listener->events.stop();
}

}  // namespace QRX::Relay
