#include "raw_client.h"

#include <openssl/ssl.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>

namespace support {

namespace asio = boost::asio;
using namespace std::chrono_literals;

class RawClient::Impl {
public:
    explicit Impl(const Options& options) : options(options) {
        tls.load_verify_file(options.trustedCertificate.string());
        tls.set_verify_mode(asio::ssl::verify_peer);
        if (!options.groups.empty())
            SSL_set1_groups_list(stream.native_handle(), options.groups.c_str());
    }

    /// Runs the loop until `done` or the time is up, and cancels what is still under way.
    template <class Done>
    void RunUntil(std::chrono::milliseconds wait, Done done) {
        events.restart();
        const auto end = std::chrono::steady_clock::now() + wait;
        while (!done() && std::chrono::steady_clock::now() < end) events.run_for(5ms);
        if (!done()) {
            boost::system::error_code ignored;
            stream.lowest_layer().cancel(ignored);
            events.restart();
            events.run_for(200ms);
        }
    }

    Options options;
    asio::io_context events;
    asio::ssl::context tls{asio::ssl::context::tls_client};
    asio::ssl::stream<asio::ip::tcp::socket> stream{events, tls};
    bool ended = false;
};

RawClient::RawClient(const Options& options) : impl(std::make_unique<Impl>(options)) {}

RawClient::~RawClient() = default;

std::string RawClient::Cipher() const {
    return SSL_get_cipher_name(impl->stream.native_handle());
}

bool RawClient::Open() {
    Impl& my = *impl;
    bool done = false, failed = false;
    const asio::ip::tcp::endpoint relay(asio::ip::address_v4::loopback(),
                                        static_cast<std::uint16_t>(my.options.port));
    my.stream.lowest_layer().async_connect(relay, [&](boost::system::error_code failure) {
        if (failure) {
            done = failed = true;
            return;
        }
        my.stream.async_handshake(asio::ssl::stream_base::client,
                                  [&](boost::system::error_code shaken) {
                                      done = true;
                                      failed = bool(shaken);
                                  });
    });
    my.RunUntil(5s, [&] { return done; });
    return done && !failed;
}

std::size_t RawClient::Send(std::string_view bytes) {
    Impl& my = *impl;
    std::size_t sent = 0;
    bool done = false;
    asio::async_write(my.stream, asio::buffer(bytes.data(), bytes.size()),
                      [&](boost::system::error_code, std::size_t written) {
                          sent = written;
                          done = true;
                      });
    my.RunUntil(20s, [&] { return done; });
    return sent;
}

std::string RawClient::Receive(std::chrono::milliseconds wait) {
    Impl& my = *impl;
    std::string received;
    std::array<char, 4096> chunk;
    bool reading = false;
    const auto readMore = [&](auto& self) -> void {
        reading = true;
        my.stream.async_read_some(asio::buffer(chunk),
                                  [&, self](boost::system::error_code failure, std::size_t size) {
                                      reading = false;
                                      received.append(chunk.data(), size);
                                      if (failure) {
                                          my.ended = failure != asio::error::operation_aborted;
                                          return;
                                      }
                                      self(self);
                                  });
    };
    if (!my.ended) readMore(readMore);
    my.RunUntil(wait, [&] { return my.ended; });
    return received;
}

bool RawClient::Ended(std::chrono::milliseconds wait) {
    Receive(wait);
    return impl->ended;
}

bool RawClient::UpgradeToSocket() {
    Send(
        "GET /relay HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
        "Sec-WebSocket-Protocol: qrx-relay.v1\r\n\r\n");
    std::string answer;
    for (int tries = 0; tries < 50 && answer.find("\r\n\r\n") == std::string::npos; ++tries)
        answer += Receive(100ms);
    return answer.starts_with("HTTP/1.1 101");
}

}  // namespace support
