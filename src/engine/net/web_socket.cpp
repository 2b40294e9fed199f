/*
 * Runs each WebSocket as a Connection on a thread of its own, with one Asio event loop. The steps
 * form a chain of completions: Begin, Secure, Upgrade and Open, then Listen and Deliver in turn
 * for each message. A step that fails stops the loop, after which Run closes the socket and tells
 * the listener. Other threads reach in just through TrySend, which posts its write to the loop,
 * and Stop. The thread shares ownership of the Connection, so the WebSocket can go first.
 */
#include "engine/net/web_socket.h"

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <future>

#include "engine/scene/per_run.h"

namespace engine {

namespace asio = boost::asio;
namespace beast = boost::beast;
using Tcp = asio::ip::tcp;
using Failure = boost::system::error_code;

namespace {

/// The World waits for these as it ends, so that no socket's thread outlives it.
struct SocketThreads {
    // A future from std::async waits for its thread when destroyed, so destroying this list joins
    // them all.
    std::vector<std::future<void>> all;
};

}  // namespace

/// All but `TrySend` and `Stop` runs on the socket's thread.
class WebSocket::Connection {
public:
    Connection(Options options, std::shared_ptr<Listener> listener)
        : options(std::move(options)), listener(std::move(listener)) {}

    void Run() {
        try {
            Begin();
            // Returns once stopped. A Stop that came during Begin is remembered, so the loop then
            // ends without running a step.
            events.run();
        } catch (const std::exception&) {
            // Whatever it was, the listener's one remedy is a new socket.
        }
        Failure ignored;
        if (stream) beast::get_lowest_layer(*stream).close(ignored);
        listener->OnEnd();
    }

    void Stop() { events.stop(); }

    bool TrySend(std::string text) {
        // Beast allows one write at a time. Whoever turns the flag from false to true owns
        // `outgoing` until Sent clears it; after a failed write it stays set, and further calls
        // return false.
        if (sending.exchange(true)) return false;
        outgoing = std::move(text);
        asio::post(events, [this] {
            stream->async_write(asio::buffer(outgoing), Then(&Connection::Sent));
        });
        return true;
    }

private:
    /// A completion that takes the next step, unless this one failed.
    struct Completion {
        Connection* self;
        void (Connection::*next)();
        // The trailing pack swallows what the operations add to the error, such as a byte count or
        // the endpoint connected to.
        void operator()(Failure failure, const auto&...) const {
            failure ? self->Stop() : (self->*next)();
        }
    };
    Completion Then(void (Connection::*next)()) { return {this, next}; }

    void Begin() {
        SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
        tls.set_default_verify_paths();
        if (!options.trustedCertificate.empty()) tls.load_verify_file(options.trustedCertificate);
        tls.set_verify_mode(asio::ssl::verify_peer);
        tls.set_verify_callback(asio::ssl::host_name_verification(options.server.host));
        // Built only now because a TLS stream takes over the context's settings when it is
        // created; later changes to `tls` would not reach it.
        stream.emplace(events, tls);

        Failure isName;
        asio::ip::make_address(options.server.host, isName);
        // Server name indication is for host names, not for IP addresses, so it is sent when the
        // host does not parse as an address.
        if (isName)
            SSL_set_tlsext_host_name(stream->next_layer().native_handle(),
                                     options.server.host.c_str());
        // Blocks, but on the socket's own thread. A failure throws, and Run takes that as the end
        // of the connection.
        const auto endpoints =
            Tcp::resolver(events).resolve(options.server.host, options.server.port);
        asio::async_connect(beast::get_lowest_layer(*stream), endpoints, Then(&Connection::Secure));
    }

    void Secure() {
        beast::get_lowest_layer(*stream).set_option(Tcp::no_delay(true));
        stream->next_layer().async_handshake(asio::ssl::stream_base::client,
                                             Then(&Connection::Upgrade));
    }

    void Upgrade() {
        stream->read_message_max(options.mostMessageBytes);
        stream->auto_fragment(false);
        stream->set_option(beast::websocket::stream_base::decorator(
            [this](beast::websocket::request_type& request) {
                request.set(beast::http::field::sec_websocket_protocol, options.subprotocol);
            }));
        const WebAddress& server = options.server;
        // An IPv6 address needs its brackets back to keep its colons apart from the port's: "::1"
        // and "8443" give "[::1]:8443".
        const std::string host =
            server.host.find(':') == std::string::npos ? server.host : '[' + server.host + ']';
        stream->async_handshake(greeting, host + ':' + server.port, options.path,
                                Then(&Connection::Open));
    }

    void Open() {
        // The handshake can succeed without agreement on the subprotocol, so the reply is checked
        // before the listener hears of the connection.
        if (greeting[beast::http::field::sec_websocket_protocol] != options.subprotocol)
            return Stop();
        listener->OnOpen();
        Listen();
    }

    void Listen() { stream->async_read(incoming, Then(&Connection::Deliver)); }

    void Deliver() {
        // Copied out so that the buffer can be emptied; otherwise the next message would be
        // appended to this one. The next read starts after OnText returns, so messages arrive one
        // by one and in order.
        std::string text(static_cast<const char*>(incoming.data().data()), incoming.size());
        incoming.clear();
        stream->got_text() && listener->OnText(std::move(text)) ? Listen() : Stop();
    }

    void Sent() { sending = false; }

    Options options;
    std::shared_ptr<Listener> listener;
    std::string outgoing;
    std::atomic<bool> sending = false;
    beast::flat_buffer incoming;
    beast::websocket::response_type greeting;
    asio::io_context events;
    asio::ssl::context tls{asio::ssl::context::tls_client};
    // Declared after `events` and `tls`, which it uses, so that it is destroyed before them. The
    // false leaves out support for compressed messages.
    std::optional<beast::websocket::stream<asio::ssl::stream<Tcp::socket>, false>> stream;
};

WebSocket::WebSocket(Options options, std::shared_ptr<Listener> listener)
    : connection(std::make_shared<Connection>(std::move(options), std::move(listener))) {
    auto& threads = PerRun<SocketThreads>().all;
    // Drops the threads that have ended, so the list does not grow with each reconnection. Erasing
    // one still running would block here until it ended.
    std::erase_if(threads, [](const std::future<void>& thread) {
        return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    threads.push_back(std::async(std::launch::async, &Connection::Run, connection));
}

WebSocket::~WebSocket() {
    connection->Stop();
}

bool WebSocket::TrySend(std::string text) {
    return connection->TrySend(std::move(text));
}

}  // namespace engine
