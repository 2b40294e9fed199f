#include "relay_server/transport/server.h"

#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/thread_pool.hpp>

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "relay_server/service/service.h"
#include "relay_server/transport/connection.h"

// There is an event loop for each core. A connection starts on the next loop in turn and moves,
// once seated, to the loop that pushes to its room: so each loop serves its rooms' uploads, pushes
// and sockets by itself, and a room's lock is hardly ever waited for. The rest of the service's
// calls, which are far fewer, hold its one lock.

namespace QRX::Relay {
namespace {

using namespace std::chrono_literals;
using Failure = boost::system::error_code;

constexpr auto tickPeriod = 5ms;
constexpr int kernelSendBytes = 64 * 1024;

/// An IPv6 customer has a whole /64 to pick addresses from.
std::string AddressKey(const asio::ip::address& address) {
    if (address.is_v4()) return address.to_string();
    if (address.to_v6().is_v4_mapped())
        return make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    auto bytes = address.to_v6().to_bytes();
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    return asio::ip::address_v6(bytes).to_string();
}

asio::ssl::context MakeTls(const CertificateFiles& files) {
    asio::ssl::context tls(asio::ssl::context::tls_server);
    SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
    // Of the ciphers that a client offers, AES-128 in GCM first: the cheapest where the
    // processor has AES instructions, as servers have.
    SSL_CTX_set_options(tls.native_handle(),
                        SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE);
    SSL_CTX_set_ciphersuites(
        tls.native_handle(),
        "TLS_AES_128_GCM_SHA256:TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256");
    SSL_CTX_set_cipher_list(tls.native_handle(),
                            "ECDHE+AESGCM+AES128:ECDHE+AESGCM:ECDHE+CHACHA20:DEFAULT");
    // A connection's buffers are let go while it has nothing to read or write, a read takes all
    // that has come, and a write may end part-way and go on from wherever its text has moved.
    SSL_CTX_set_mode(tls.native_handle(), SSL_MODE_RELEASE_BUFFERS | SSL_MODE_ENABLE_PARTIAL_WRITE |
                                              SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    SSL_CTX_set_read_ahead(tls.native_handle(), 1);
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

/// The first loop runs on the thread that calls Run.
std::vector<std::unique_ptr<Loop>> MakeLoops(int count) {
    std::vector<std::unique_ptr<Loop>> loops;
    for (int i = 0; i < count; ++i) loops.push_back(std::make_unique<Loop>(i));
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
          service(
              options.settings,
              Store::Open(options.database.empty() ? (folder.Path() / "accounts.db").string()
                                                   : options.database),
              commons.clock,
              [this](auto kind, auto work, auto then) {
                  Offload(kind, std::move(work), std::move(then));
              },
              options.cluster.empty() ? nullptr : std::make_unique<Cluster>(options.cluster)) {
        commons.service = &service;
        for (const auto& loop : loops) commons.loops.push_back(loop.get());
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
        for (std::size_t loop = 0; loop < loops.size(); ++loop) {
            loops[loop]->Listen();
            Tick(loop);
        }
    }
    ~Listener() {
        Stop();
        for (asio::thread_pool* workers : {&storing, &clustering, &hashing}) {
            workers->stop();
            workers->join();
        }
        // What is still queued on one loop may hold connections of another, so every socket is
        // closed while all loops still stand.
        for (const auto& loop : loops) {
            for (const auto& connection : loop->connections) connection->Close();
            loop->connections.clear();
            loop->paused.clear();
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
        Loop& home = *loops[loop];
        const auto connection = std::make_shared<Connection>(home, std::move(socket), from,
                                                             tls.native_handle(), commons);
        asio::post(home.events, [connection] { connection->Start(); });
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
        loops[loop]->Look(commons.clock.RealSeconds());
        Timer& ticker = loops[loop]->ticker;
        ticker.expires_after(tickPeriod);
        ticker.async_wait([this, loop](Failure) { Tick(loop); });
    }

    /// Calls to the store go one at a time, and so do those to the cluster; hashes run on a
    /// worker for each core.
    void Offload(Service::Work kind, std::function<void()> work, std::function<void()> then) {
        auto& workers = kind == Service::Work::Store     ? storing
                        : kind == Service::Work::Cluster ? clustering
                                                         : hashing;
        asio::post(workers, [this, work = std::move(work), then = std::move(then)] {
            work();
            commons.Serve([&](Service&) { then(); });
        });
    }

    asio::thread_pool storing{1};
    asio::thread_pool clustering{1};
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
