#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/relay/relay_client.h"
#include "support/world_test.h"
#include "wire/motion/motion_packet_codec.h"

namespace support {

using namespace engine;
using namespace QRX::Multiplayer;
using namespace std::chrono_literals;
using Transport = RelayTransportPreference;

/// A member as the game would be one: it uploads every tick and keeps what it is told.
struct Player {
    Ref<QrxRelayClient> client;
    RelayIdentity identity;
    RelaySeat seat;
    RelayUpload upload{.clientSequence = 0};
    bool uploading = true;
    std::string roomStateToWrite;

    std::map<int, std::vector<int>> sequences;
    std::map<int, std::string> profiles;
    std::vector<int> departed;
    std::string roomState;
    int chatCounter = 0;
    std::optional<RelayError> error;

    void Take(const RelaySnapshotPacket& packet) {
        std::vector<VehicleMotionSample> samples;
        bool present = false;
        for (const auto& row : packet.Players) {
            if (MotionPacketCodec::TryDecode(row.Motion, samples, present))
                sequences[row.UserId].push_back(samples.at(0).Sequence);
        }
        for (const auto& row : packet.Profiles) profiles[row.UserId] = row.EncodedPayload;
        for (const auto& row : packet.Removed) departed.push_back(row.UserId);
        roomState = packet.RoomState;
        chatCounter = packet.MessageCounter;
        upload.knownRoomRevision = packet.RoomRevision;
    }
    auto OnSnapshot() {
        return [this](const RelayRuntimeUpdateResponse& update) { Take(update.Packet); };
    }
    auto OnError() {
        return [this](const RelayError& failure) { error = failure; };
    }

    void Upload() {
        if (!uploading || seat.syncSession.empty()) return;
        VehicleMotionSample sample;
        sample.Sequence = ++upload.clientSequence;
        upload.onlineData =
            "%" + MotionPacketCodec::Encode({&sample, 1}, true, false) + "%" + roomStateToWrite;
        if (!client->UpdateUserOnline(seat, upload, identity, OnSnapshot(), OnError()))
            --upload.clientSequence;
    }
    int Id() const { return identity.credentials.UserId; }
};

/// Players that use the game's own client against relays on this machine. The game's clock stands
/// still unless a test moves it, so a slow machine never trips the client's own time limits.
class RelayPlayers : public WorldTest {
protected:
    RelayPlayers() {
        std::signal(SIGPIPE, SIG_IGN);
        frameSeconds = 0;
    }

    bool Until(const std::function<bool()>& done) {
        const auto now = std::chrono::steady_clock::now;
        for (const auto end = now() + 60s; !done(); std::this_thread::sleep_for(2ms)) {
            if (now() > end) return false;
            if (now() >= nextUpload) {
                nextUpload = now() + 100ms;
                for (Player& player : players) player.Upload();
            }
            Frames();
        }
        return true;
    }
    /// Makes one request and gives its reply; a failure is left in `player.error`.
    template <class Reply, class Send>
    std::optional<Reply> Await(Player& player, Send send) {
        std::optional<Reply> reply;
        player.error.reset();
        send([&](const Reply& received) { reply = received; }, player.OnError());
        EXPECT_TRUE(Until([&] { return reply || player.error; }));
        return reply;
    }

    /// A client of the relay on `port`, which trusts `certificate`.
    Player& NewPlayer(int port, const std::filesystem::path& certificate, Transport transport,
                      const std::function<void(QrxMultiplayerConfig&)>& adjust = {}) {
        auto config = std::make_shared<QrxMultiplayerConfig>();
        config->BaseEndpoint = "https://localhost:" + std::to_string(port) + "/";
        config->TrustedCertificate = certificate;
        config->Transport = transport;
        config->RequestTimeoutSeconds = 30;
        if (adjust) adjust(*config);
        Player& player =
            players.emplace_back(Player{Object::Create("client").Add<QrxRelayClient>()});
        player.client->Initialize(config);
        player.identity.display = "Əli" + std::to_string(players.size());
        return player;
    }
    std::optional<RelayConfigResponse> Configure(Player& player) {
        return Await<RelayConfigResponse>(
            player, [&](auto... then) { player.client->RequestConfig(then...); });
    }
    Player& SignIn(Player& player) {
        player.client->CancelAll();
        player.seat = {};
        Configure(player).value();
        const auto auth = Await<RelayAuthResponse>(player, [&](auto... then) {
                              player.client->Authenticate(player.identity, then...);
                          }).value();
        player.identity.credentials = {auth.UserId, auth.SessionToken};
        return player;
    }

    /// The refusal's code, or "ok".
    std::string Enter(Player& player, RoomJoinOptions room) {
        room.PlayerProfileVersion = 1;
        const auto reply = Await<RelayRoomResponse>(player, [&](auto... then) {
            room.IsCreateRequest ? player.client->CreateRoom(room, player.identity, then...)
                                 : player.client->JoinRoom(room, player.identity, then...);
        });
        if (!reply) return player.error.value().Code;
        RelaySnapshotPacket packet;
        std::string why;
        EXPECT_TRUE(SnapshotPacketParser::TryParseJoin(
            reply->Snapshot, reply->Full, reply->Revision, "", "", true, 4096, packet, why))
            << why;
        player.Take(packet);
        player.seat = {reply->Room, reply->SyncSession, reply->Generation, true, 4096};
        player.client->BindStream(player.seat, player.OnSnapshot(), player.OnError());
        return "ok";
    }
    bool Say(Player& player, const std::string& text) {
        return Await<RelaySendChatResponse>(player,
                                            [&](auto... then) {
                                                player.client->SendChat(player.seat.room, text,
                                                                        player.identity, then...);
                                            })
            .has_value();
    }
    std::string Quality(Player& player, const std::string& request, const FormFields& extra = {}) {
        return Await<std::string>(player,
                                  [&](auto... then) {
                                      player.client->QualityControl(request, player.seat,
                                                                    player.identity.credentials,
                                                                    extra, then...);
                                  })
            .value();
    }
    void ExpectBothStillPlay(Player& ann, Player& bo) {
        const std::size_t heardByAnn = ann.sequences[bo.Id()].size(),
                          heardByBo = bo.sequences[ann.Id()].size();
        EXPECT_TRUE(Until([&] {
            return ann.sequences[bo.Id()].size() > heardByAnn + 2 &&
                   bo.sequences[ann.Id()].size() > heardByBo + 2;
        }));
        EXPECT_FALSE(ann.error || bo.error);
    }
    std::deque<Player> players;
    std::chrono::steady_clock::time_point nextUpload;
};

}  // namespace support
