/*
 * Runs the game against a relay server that lives in the test process on its own thread, and plays
 * a second player through a bare relay client. The main thread does the waiting: Until plays
 * frames and sends the second player's uploads, and Await builds on it to turn a request with
 * callbacks into a blocking call. PeerEnters must succeed before PeerSays, because the seat and
 * the credentials come from it.
 */
#pragma once

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include "driver/game_driver.h"
#include "engine/core/sheet.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "online/relay/relay_client.h"
#include "online/session/session.h"
#include "relay_server/transport/server.h"
#include "shell/scenes/scene_names.h"
#include "wire/motion/motion_packet_codec.h"

namespace QRX::Multiplayer {

/// The real game in its main menu, on a relay of our own started for the test, with a bare second
/// player that signs in, holds a seat with uploads and can chat.
class OnlineScreensTest : public testing::Test {
protected:
    OnlineScreensTest() {
        // By default a write to a socket whose other end has closed ends the whole process, and
        // these tests stop the relay and kill the game while connections may be open.
        std::signal(SIGPIPE, SIG_IGN);
        server.emplace(options);
        serving = std::thread([this] { server->Run(); });
        // The relay has to exist by now, since the game's settings carry its port.
        Boot();
        game.Tap("NicknamePanel_ConfirmButton");
        game.Frames(2);
        game.Tap("Welcome/Window/OK");
        game.Tap("Release Notes/Window/OK");
    }
    ~OnlineScreensTest() override {
        // Stop comes before join so that Run can return; a thread still joinable when its member
        // is destroyed would terminate the process.
        game.Quit();
        server->Stop();
        serving.join();
    }

    /// The relay stopped and started again on the same port, with its rooms gone.
    void RestartRelay() {
        // The port is read while the old server still exists, so addresses handed out earlier stay
        // valid. The join comes before emplace, which destroys the server that Run was using.
        options.port = server->Port();
        server->Stop();
        serving.join();
        server.emplace(options);
        serving = std::thread([this] { server->Run(); });
    }
    /// Ends the game as a crash would and starts it again in the main menu.
    void Reboot() {
        game.Kill();
        Boot();
    }

    // Builds a new config on each call, with the port the server has at that moment, so the second
    // player can pick its own transport without changing the game's copy.
    std::shared_ptr<QrxMultiplayerConfig> Settings() const {
        auto config = std::make_shared<QrxMultiplayerConfig>(
            engine::Sheet::Load("settings/online.json").As<QrxMultiplayerConfig>());
        config->BaseEndpoint = "https://localhost:" + std::to_string(server->Port()) + "/";
        config->TrustedCertificate = (options.dataFolder / "relay-cert.pem").string();
        config->RequestTimeoutSeconds = 60;
        return config;
    }
    static QrxMultiplayerSession& session() { return *QrxMultiplayerSession::Instance(); }
    bool Online() const { return session().State() == MultiplayerSessionState::Online; }

    void OpenOnlineMenu() {
        game.Tap("More");
        game.Advance(0.4);
        game.Tap("Multiplayer");
        game.Frames(2);
    }

    /// Plays frames, with the relay's replies coming in real time, until `done`.
    bool Until(const std::function<bool()>& done) {
        using namespace std::chrono_literals;
        // The limit is longer than the 60-second request timeout in Settings, so a request that
        // times out can still report its error here.
        const auto end = std::chrono::steady_clock::now() + 90s;
        for (int frame = 0; !done(); ++frame) {
            if (std::chrono::steady_clock::now() > end) return false;
            if (frame % 6 == 0) Upload();
            game.Frames();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Passes send a success and a failure callback, then plays frames until one has run. An empty
    // result means a refusal or no answer in time; the second also fails the test.
    template <class Reply, class Send>
    std::optional<Reply> Await(Send send) {
        std::optional<Reply> reply;
        // An error left from an earlier request would end the wait at once.
        peerError.reset();
        send([&](const Reply& received) { reply = received; },
             [this](const RelayError& failure) { peerError = failure; });
        EXPECT_TRUE(Until([&] { return reply || peerError; }));
        return reply;
    }

    /// Signs the second player in and seats it in `room`; false when the relay refuses.
    bool PeerEnters(RoomJoinOptions room) {
        engine::Object& holder = engine::Object::Create("Peer");
        holder.KeepAcrossScenes();
        peer = holder.Add<QrxRelayClient>();
        auto config = Settings();
        config->Transport = RelayTransportPreference::HttpPost;
        peer->Initialize(config);
        Await<RelayConfigResponse>([&](auto... then) { peer->RequestConfig(then...); });
        const auto auth =
            Await<RelayAuthResponse>([&](auto... then) { peer->Authenticate(identity, then...); });
        if (!auth) return false;
        identity.credentials = {auth->UserId, auth->SessionToken};
        const auto reply = Await<RelayRoomResponse>([&](auto... then) {
            if (room.IsCreateRequest) return peer->CreateRoom(room, identity, then...);
            peer->JoinRoom(room, identity, then...);
        });
        if (!reply) return false;
        // From here on Until sends motion, as Upload does nothing while the sync session is empty.
        seat = {reply->Room, reply->SyncSession, reply->Generation, false, 4096};
        return true;
    }
    void PeerSays(std::string_view text) {
        Await<RelaySendChatResponse>(
            [&](auto... then) { peer->SendChat(seat.room, std::string(text), identity, then...); });
    }

    support::TempFolder relayFolder;
    QRX::Relay::ServerOptions options{.dataFolder = relayFolder.Path(), .port = 0};
    std::optional<QRX::Relay::Server> server;
    std::thread serving;
    support::GameDriver game;

private:
    void Boot() {
        game.Start({.scene = Tarmavion::SceneNames::MainMenu, .prepare = [this] {
                        engine::Resources::Add<QrxMultiplayerConfig>(
                            std::string(QrxMultiplayerConfig::ResourcePath),
                            [this] { return Settings(); });
                    }});
    }
    void Upload() {
        // While a request is in flight the upload is skipped, so a slow relay gets fewer uploads
        // instead of a queue.
        if (!peer || seat.syncSession.empty() || peer->HotRequestInFlight()) return;
        VehicleMotionSample sample;
        sample.Sequence = ++upload.clientSequence;
        upload.onlineData = "%" + MotionPacketCodec::Encode({&sample, 1}, true, false) + "%";
        peer->UpdateUserOnline(
            seat, upload, identity,
            [this](const RelayRuntimeUpdateResponse& update) {
                // The next upload reports the room revision learned from this reply.
                upload.knownRoomRevision = update.Packet.RoomRevision;
            },
            [](const RelayError&) {});
    }

    engine::Ref<QrxRelayClient> peer;
    RelayIdentity identity{.login = "peer-device", .display = "Bo"};
    RelaySeat seat;
    RelayUpload upload{.clientSequence = 0};
    std::optional<RelayError> peerError;
};

}  // namespace QRX::Multiplayer
