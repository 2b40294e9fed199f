#include "hostile.h"

#include <fmt/format.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace load {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using namespace std::chrono_literals;
using asio::awaitable, asio::use_awaitable;
using Tls = asio::ssl::stream<asio::ip::tcp::socket>;
using Socket = beast::websocket::stream<Tls, false>;

constexpr int socketsHeld = 50;

awaitable<void> Connect(Tls& stream, int port) {
    const asio::ip::tcp::endpoint relay(asio::ip::address_v4::loopback(),
                                        static_cast<std::uint16_t>(port));
    co_await stream.next_layer().async_connect(relay, use_awaitable);
    co_await stream.async_handshake(asio::ssl::stream_base::client, use_awaitable);
}

awaitable<void> Upgrade(Socket& socket, int port) {
    co_await Connect(socket.next_layer(), port);
    socket.set_option(
        beast::websocket::stream_base::decorator([](beast::websocket::request_type& request) {
            request.set(beast::http::field::sec_websocket_protocol, "qrx-relay.v1");
        }));
    co_await socket.async_handshake("localhost", "/relay", use_awaitable);
}

/// Reads all it is sent and keeps none of it.
awaitable<void> Drain(std::shared_ptr<Socket> socket) {
    beast::flat_buffer ignored;
    while (true) {
        ignored.clear();
        co_await socket->async_read(ignored, use_awaitable);
    }
}

/// Signs in and joins a room of its own, then sends uploads and pings as fast as it may.
awaitable<void> Flood(asio::ssl::context& tls, int port, int number) {
    const auto shared = std::make_shared<Socket>(co_await asio::this_coro::executor, tls);
    Socket& socket = *shared;
    co_await Upgrade(socket, port);
    beast::flat_buffer incoming;
    const std::array<std::string, 3> requests{
        R"("Config","Game":"tarmavion","ProtocolVersion":"4","MatchVersion":"5")", R"("Auth")",
        fmt::format(R"("JoinRoom","RoomID":"Flood{}","JoinMode":"auto","CreateIfMissing":"1")",
                    number)};
    for (const std::string& fields : requests) {
        const std::string frame = R"({"id":1,"fields":{"Request":)" + fields + "}}";
        co_await socket.async_write(asio::buffer(frame), use_awaitable);
        incoming.clear();
        co_await socket.async_read(incoming, use_awaitable);
    }
    // What it is sent is read only so that its writes keep flowing.
    asio::co_spawn(co_await asio::this_coro::executor, Drain(shared), asio::detached);
    for (int sequence = 1;; ++sequence) {
        const std::string frame = fmt::format("U?{}|0||0^%%", sequence);
        co_await socket.async_write(asio::buffer(frame), use_awaitable);
        co_await socket.async_ping({}, use_awaitable);
    }
}

/// A request whose header never ends, a byte at a time.
awaitable<void> Trickle(asio::ssl::context& tls, int port) {
    Tls stream(co_await asio::this_coro::executor, tls);
    co_await Connect(stream, port);
    asio::steady_timer timer(co_await asio::this_coro::executor);
    co_await asio::async_write(
        stream, asio::buffer(std::string_view("POST /roomcontroller.php HTTP/1.1\r\nX-Slow: ")),
        use_awaitable);
    while (true) {
        timer.expires_after(100ms);
        co_await timer.async_wait(use_awaitable);
        co_await asio::async_write(stream, asio::buffer(std::string_view("a")), use_awaitable);
    }
}

/// Upgraded sockets that answer the relay's pings and say nothing.
awaitable<void> Hold(asio::ssl::context& tls, int port) {
    Socket socket(co_await asio::this_coro::executor, tls);
    co_await Upgrade(socket, port);
    beast::flat_buffer incoming;
    while (true) co_await socket.async_read(incoming, use_awaitable);
}

/// Begins an attack again, a little after each time the relay ended it.
template <class Attack>
awaitable<void> Again(Attack attack) {
    asio::steady_timer timer(co_await asio::this_coro::executor);
    while (true) {
        try {
            co_await attack();
        } catch (const std::exception&) {
        }
        timer.expires_after(100ms);
        co_await timer.async_wait(use_awaitable);
    }
}

}  // namespace

void StartHostileClients(asio::io_context& events, asio::ssl::context& tls, int port, int count) {
    for (int number = 0; number < count; ++number) {
        switch (number % 3) {
            case 0:
                asio::co_spawn(events,
                               Again([&tls, port, number] { return Flood(tls, port, number); }),
                               asio::detached);
                break;
            case 1:
                asio::co_spawn(events, Again([&tls, port] { return Trickle(tls, port); }),
                               asio::detached);
                break;
            default:
                for (int i = 0; i < socketsHeld; ++i) {
                    asio::co_spawn(events, Again([&tls, port] { return Hold(tls, port); }),
                                   asio::detached);
                }
        }
    }
}

}  // namespace load
