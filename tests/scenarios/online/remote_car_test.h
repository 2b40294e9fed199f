/*
 * Sets up a flat scene with ground, sun and camera, and lets a test play other players without a
 * relay. Join makes a remote player from an encoded profile, and Drive hands it a profile and a
 * motion row just as text. One counter numbers the samples and also sets the clock, so time moves
 * on only when a sample is made.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "driver/game_driver.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "online/relay/multiplayer_config.h"
#include "online/session/remote/remote_vehicle.h"
#include "player_data/public_profile_payload.h"
#include "wire/motion/motion_packet_codec.h"

namespace support {

/// The real game on level ground, with other players made from their profile and motion rows.
class RemoteCarTest : public testing::Test {
protected:
    using Remote = QRX::Multiplayer::QrxRemoteVehicle;
    using Sample = QRX::Multiplayer::VehicleMotionSample;

    void SetUp() override {
        const auto build = [](engine::Object& top) {
            // The box is two metres thick and centred at y = -1, so its top lies at 0, level with
            // the drawn plane.
            top.AddChild("Ground", {0.0f, -1.0f, 0.0f})
                .Add<engine::BoxCollider>(engine::Vec3(2000.0f, 2.0f, 2000.0f));
            AddMesh(top, engine::MeshBuilder().Plane({}, engine::Vec2(400.0f)).Build(),
                    engine::Material::Lit(engine::Color::Hex(0x6E7176)));
            top.AddChild("Sun", {}, engine::Euler(50, 30, 0)).Add<engine::Light>().kind =
                engine::LightKind::Directional;
            engine::Object& eye = top.AddChild("Eye", {0.0f, 2.2f, -7.0f}, engine::Euler(8, 0, 0));
            eye.SetTag("MainCamera");
            eye.Add<engine::Camera>();
        };
        game.Start({.scene = "Flat", .prepare = [=] { engine::Scenes::AddSimple("Flat", build); }});
    }

    // The pool is static, so cars left in it would outlast this test's game and reach the next
    // test.
    void TearDown() override { Remote::ClearPool(); }

    static QRX::UserData::RelayPublicProfilePayload Payload(int carIndex, std::string name) {
        QRX::UserData::RelayPublicProfilePayload payload;
        payload.displayName = std::move(name);
        payload.vehicle.emplace();
        payload.vehicle->carIndex = carIndex;
        payload.vehicle->carId = "vehicle_" + std::to_string(carIndex);
        return payload;
    }
    static std::string Profile(const QRX::UserData::RelayPublicProfilePayload& payload) {
        return QRX::UserData::PublicProfilePayloadBuilder::ToRelayProfileString(payload);
    }
    static std::string Profile(int carIndex, std::string name = "Ana") {
        return Profile(Payload(carIndex, std::move(name)));
    }

    // The tests call Drive on the new player before they use its ActiveVehicle.
    Remote& Join(int userId, int carIndex = 0, std::string name = "Ana") {
        engine::Object& object = engine::Object::Create("Player");
        Remote& remote = object.Add<Remote>();
        remote.Initialize(userId, Profile(carIndex, std::move(name)), config);
        return remote;
    }

    /// A sample of a car standing at `at`, the next in sequence.
    Sample At(engine::Vec3 at) {
        Sample sample;
        // The first sample has sequence 1 and sender time 100, the second 2 and 200.
        sample.Sequence = ++sequence;
        sample.SenderTimeMs = static_cast<std::uint32_t>(sequence * 100);
        sample.Position = at;
        sample.EngineRpm = 900;
        return sample;
    }

    static std::string Motion(const std::vector<Sample>& samples, bool vehicle = true) {
        return QRX::Multiplayer::MotionPacketCodec::Encode(samples, vehicle, false);
    }

    /// Feeds one row that shows the player's car standing at `at`.
    void Drive(Remote& remote, engine::Vec3 at, int carIndex = 0, bool reset = false) {
        // The name is taken from the player so that it survives the new profile, but the car index
        // is not: a player with car 1 must be driven with 1 again.
        Drive(remote, at, Profile(carIndex, remote.DisplayName()), reset);
    }
    void Drive(Remote& remote, engine::Vec3 at, const std::string& profile, bool reset = false) {
        // The row holds two samples at one place, 100 ms apart, so the car stands still. A failed
        // assertion leaves this helper only, and the test goes on.
        ASSERT_TRUE(remote.UpdateNetworkState(profile, Motion({At(at), At(at)}), Now(), reset));
    }

    // The time 100 ms after the newest sample: after one Drive in a new test the samples are at
    // 100 and 200, and this gives 300.
    std::uint32_t Now() const { return static_cast<std::uint32_t>(sequence * 100 + 100); }

    GameDriver game;
    std::shared_ptr<QRX::Multiplayer::QrxMultiplayerConfig> config =
        std::make_shared<QRX::Multiplayer::QrxMultiplayerConfig>();
    int sequence = 0;
};

}  // namespace support
