// Feeds one input to the relay's HTTP and WebSocket layers, read with the server's own limits,
// and hands what they let through to the relay's service, as a seated player would.
//
// The first byte picks the layer: even for a request, odd for WebSocket frames after the upgrade.

#include <boost/beast/_experimental/test/stream.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/core/clock.h"
#include "fuzz_driver.h"
#include "relay_server/service/service.h"
#include "relay_server/transport/wire_limits.h"
#include "support/socket_frame.h"

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
using namespace QRX::Relay;

using support::ClientFrame;

/// A player's socket that keeps nothing it is sent.
class Sink final : public Peer {
public:
    void Send(std::string_view frame) override { sent += frame.size(); }
    std::size_t sent = 0;
};

/// A relay's service in a folder of its own, with one player seated in a room.
struct Relay {
    Relay() {
        // Only what the limits let through is of interest here, so they are wide.
        for (Rate* rate : {&settings.anonymousRequests, &settings.newUsers, &settings.requests,
                           &settings.uploads, &settings.joins, &settings.chatLines})
            *rate = {1e6f, 1e6f};
        folder =
            std::filesystem::temp_directory_path() / ("tarmavion-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        service.emplace(settings, folder / "accounts.db", clock, [](auto, auto work, auto then) {
            work();
            then();
        });
        seated = Join();
    }
    ~Relay() {
        service.reset();
        std::filesystem::remove_all(folder);
    }

    std::shared_ptr<Sink> Join() {
        auto peer = std::make_shared<Sink>();
        peer->address = "fuzz";
        for (
            const char* frame :
            {R"({"id":1,"fields":{"Request":"Config","Game":"tarmavion","ProtocolVersion":"4","MatchVersion":"5"}})",
             R"({"id":2,"fields":{"Request":"Auth"}})",
             R"({"id":3,"fields":{"Request":"JoinRoom","RoomID":"Lobby","JoinMode":"auto","CreateIfMissing":"1","PlayerProfileVersion":"1"}})"})
            service->HandleFrame(peer, frame);
        return peer;
    }

    Settings settings;
    engine::ManualClock clock;
    std::filesystem::path folder;
    std::optional<Service> service;
    std::shared_ptr<Sink> seated;
};

Relay& TheRelay() {
    static Relay relay;
    return relay;
}

/// Reads requests as the server does, one after another, until the bytes or the patience end.
void Requests(Relay& relay, std::string_view bytes) {
    beast::net::io_context events;
    beast::test::stream client(events), server(events);
    client.connect(server);
    server.append(bytes);
    client.close();
    beast::flat_buffer incoming(WireLimits::BufferBytes(relay.settings));
    for (int requests = 0; requests < 64; ++requests) {
        http::request_parser<http::string_body> parser;
        WireLimits::Limit(parser, relay.settings);
        beast::error_code failure;
        http::read_header(server, incoming, parser, failure);
        if (failure || !WireLimits::MayReadBody(parser)) return;
        http::read(server, incoming, parser, failure);
        if (failure) return;
        const std::string_view path = parser.get().target();
        if (Service::TakesPosts(path))
            relay.service->HandlePost(path, parser.get().body(), "fuzz", [](std::string) {});
        relay.clock.Advance(0.01);
        relay.service->Tick();
    }
}

/// Reads frames as the server's WebSocket does, after a sound upgrade.
void Frames(Relay& relay, std::string_view bytes) {
    beast::net::io_context events;
    beast::test::stream client(events), server(events);
    client.connect(server);
    server.append(
        "GET /relay HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    server.append(bytes);
    client.close();
    beast::websocket::stream<beast::test::stream&> socket(server);
    socket.read_message_max(relay.settings.maxRequestBytes);
    beast::error_code failure;
    socket.accept(failure);
    if (failure) return;
    beast::flat_buffer incoming(WireLimits::BufferBytes(relay.settings));
    for (int frames = 0; frames < 256; ++frames) {
        incoming.clear();
        socket.read(incoming, failure);
        if (failure) return;
        const std::string_view text(static_cast<const char*>(incoming.data().data()),
                                    incoming.size());
        if (socket.got_text() && !relay.service->HandleFrame(relay.seated, text)) return;
        relay.clock.Advance(0.01);
        relay.service->Tick();
    }
}

}  // namespace

std::vector<std::string> FuzzSeeds() {
    const std::string form =
        "Request=JoinRoom&Game=tarmavion&ProtocolVersion=4&MatchVersion=5&RoomID=Lobby";
    const std::string upload = "U?7|3|gen|1^J2:e30%M5:BQAA%map|day";
    return {
        "\0POST /roomcontroller.php HTTP/1.1\r\nHost: a\r\nContent-Length: " +
            std::to_string(form.size()) + "\r\n\r\n" + form,
        "\0POST /setuper.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\n0\r\n"
        "T: v\r\n\r\n",
        "\x01" + ClientFrame(0x1, upload) + ClientFrame(0x9, "") +
            ClientFrame(0x1, R"({"id":4,"fields":{"Request":"SendUserMsg","Message":"hi"}})"),
        "\x01" + ClientFrame(0x1, R"({"id":5,"fields":{"Request":"Ping","Nonce":"n"}})") +
            ClientFrame(
                0x1,
                R"({"id":6,"fields":{"Request":"SetPlayerProfile","PlayerProfileVersion":"1","ProfileData":"e30"}})") +
            ClientFrame(0x1, "U?8|4|gen|0^%%map|night"),
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Relay& relay = TheRelay();
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    data[0] % 2 == 0 ? Requests(relay, bytes) : Frames(relay, bytes);
    return 0;
}
