// Feeds one input to the relay's HTTP and WebSocket layers, read with the server's own limits,
// and hands what they let through to the relay's service, as a seated player would.
//
// The first byte picks the layer: even for a request, odd for WebSocket frames after the upgrade.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/core/clock.h"
#include "fuzz_driver.h"
#include "relay_server/service/service.h"
#include "relay_server/transport/request_reader.h"
#include "relay_server/transport/socket_frames.h"
#include "support/socket_frame.h"

namespace {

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
        service.emplace(settings, Store::Open((folder / "accounts.db").string()), clock,
                        [](auto, auto work, auto then) {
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
/// The bytes come in pieces of varied size, as a socket would give them.
void Requests(Relay& relay, std::string_view bytes) {
    RequestReader reader(relay.settings);
    RequestReader::State state = RequestReader::State::More;
    for (int requests = 0; requests < 64;) {
        if (state == RequestReader::State::More) {
            if (bytes.empty()) return;
            const std::size_t piece =
                std::min<std::size_t>(bytes.size(), 1 + static_cast<unsigned char>(bytes[0]) % 97);
            state = reader.Take(bytes.substr(0, piece));
            bytes.remove_prefix(piece);
            continue;
        }
        if (state != RequestReader::State::Whole) return;
        const std::string_view path = reader.Target();
        if (Service::TakesPosts(path))
            relay.service->HandlePost(path, reader.Body(), "fuzz", [](std::string) {});
        relay.clock.Advance(0.01);
        relay.service->Tick();
        state = reader.Next();
        ++requests;
    }
}

/// Reads frames as the server's WebSocket does, after a sound upgrade, in pieces of varied size.
void Frames(Relay& relay, std::string_view bytes) {
    FrameReader reader(static_cast<std::size_t>(relay.settings.maxRequestBytes));
    for (int frames = 0; frames < 256;) {
        const std::optional<FrameReader::Event> event = reader.Next();
        if (!event) {
            if (bytes.empty()) return;
            const std::size_t piece =
                std::min<std::size_t>(bytes.size(), 1 + static_cast<unsigned char>(bytes[0]) % 251);
            reader.Append(bytes.substr(0, piece));
            bytes.remove_prefix(piece);
            continue;
        }
        if (event->kind == FrameReader::Event::Kind::Fault ||
            event->kind == FrameReader::Event::Kind::Close)
            return;
        if (event->kind == FrameReader::Event::Kind::Text &&
            !relay.service->HandleFrame(relay.seated, event->payload))
            return;
        relay.clock.Advance(0.01);
        relay.service->Tick();
        ++frames;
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
