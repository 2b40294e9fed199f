/*
 * Measures what remote players' cars cost per frame by running a simulated session without a
 * network. Each Driver makes up motion samples on a circle, encodes them as a packet and hands
 * them to its QrxRemoteVehicle. One `run` step then picks each vehicle's tier, ticks it, advances
 * the manual clock and runs the world's frame. The step number drives all time, so sender stamps,
 * receiver time and the world clock move together by Step. Warm-up steps go through the same
 * lambda, and the sums are zeroed before the measured loop.
 */
#include <benchmark/benchmark.h>

#include "engine/physics/collider.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/startup.h"
#include "online/session/remote/remote_collider_controller.h"
#include "online/session/remote/remote_vehicle.h"
#include "player_data/public_profile_payload.h"
#include "shell/vehicles/vehicle_roster.h"
#include "thread_clock.h"
#include "wire/motion/motion_packet_codec.h"
#include "wire/remote/remote_policies.h"

using namespace engine;
using namespace QRX::Multiplayer;

namespace {

constexpr double Step = 0.02;       ///< seconds: each frame is one physics step
constexpr int FramesPerPacket = 5;  ///< a packet every 100 ms, as the relay sends them
constexpr int WarmUpFrames = 100;

/// One other player driving in circles around a point ahead of the camera.
struct Driver {
    QrxRemoteVehicle* remote = nullptr;
    std::string profile;
    Vec3 center;
    float radius = 0, phase = 0;
    int sequence = 0;
    // Two samples make one packet; the vector is filled anew for each Send, so sending does not
    // allocate it again.
    std::vector<VehicleMotionSample> batch = std::vector<VehicleMotionSample>(2);

    // Position, heading and velocity come from one angle, so they agree with each other. The
    // angular rate is 8 / radius: with a radius of 5 that is 1.6 rad/s, and 5 * 1.6 gives the 8
    // m/s of LinearVelocity. At angle 0 the rotation is the identity and the velocity points along
    // +Z.
    VehicleMotionSample& SampleAt(VehicleMotionSample& sample, double seconds) {
        const float angle = phase + static_cast<float>(seconds) * 8.0f / radius;
        // The number rises with each call, so Send must fill the older sample first to keep
        // sequence and sender time in the same order.
        sample.Sequence = ++sequence;
        sample.SenderTimeMs = static_cast<std::uint32_t>(seconds * 1000);
        sample.Position = center + radius * Vec3(std::cos(angle), 0, std::sin(angle));
        sample.Rotation = AngleAxis(-angle * RadToDeg, Axis::Up);
        sample.LinearVelocity = 8.0f * Vec3(-std::sin(angle), 0, std::cos(angle));
        sample.EngineRpm = 2500;
        sample.Throttle = 0.4f;
        sample.Gear = 2;
        sample.Direction = 1;
        return sample;
    }

    // The samples lie 50 ms apart and packets 100 ms, so the stream stays evenly spaced across
    // packets: a packet at 2.0 s carries 1.95 and 2.0, the next 2.05 and 2.1.
    void Send(double seconds, std::uint32_t nowMs) {
        SampleAt(batch[0], seconds - 0.05);
        SampleAt(batch[1], seconds);
        remote->UpdateNetworkState(profile, MotionPacketCodec::Encode(batch, true, false), nowMs,
                                   false);
    }
};

void Scenery(Object& top) {
    // A box 2 high centred at y = -1 has its top at y = 0, level with the visible plane and the
    // drivers' circles.
    top.AddChild("Ground", {0, -1, 0}).Add<BoxCollider>(Vec3(2000, 2, 2000));
    AddMesh(top, MeshBuilder().Plane({}, Vec2(600.0f)).Build(), Material::Lit(Colors::Grey))
        .shadowCasting = ShadowCasting::Off;
    top.AddChild("Sun", {}, Euler(48, 40, 0)).Add<Light>().kind = LightKind::Directional;
    top.AddChild("Camera", {0, 3, -10}, Euler(8, 0, 0)).Add<Camera>();
}

/// Frames of a plain scene at the lowest quality, with so many remote players in view: near ones
/// follow by physics, the others are placed every frame. `remote_ms` is the players' own work,
/// `run_frame_ms` the frame with their cars, drawing included.
void DrawRemoteCars(benchmark::State& state) {
    ManualClock clock;
    Preferences preferences;
    World world({clock, preferences});
    Window window({.offscreen = true});
    Graphics graphics;
    Quality::SetLevel(0);
    Tarmavion::Startup::Earliest();
    Scenery(Object::Create("Scene"));

    const auto config = std::make_shared<QrxMultiplayerConfig>();
    const int count = static_cast<int>(state.range(0));
    // Sized once and never resized. The `remote` pointers do not own their vehicles, which belong
    // to the scene objects created below.
    std::vector<Driver> drivers(count);
    for (int i = 0; i < count; ++i) {
        Driver& driver = drivers[i];
        QRX::UserData::RelayPublicProfilePayload payload;
        payload.displayName = "Player " + std::to_string(i + 1);
        payload.vehicle.emplace().carIndex = i % Tarmavion::TarmavionVehicleRoster::Count();
        driver.profile = QRX::UserData::PublicProfilePayloadBuilder::ToRelayProfileString(payload);
        // Seven circles to a row, 14 m apart, with rows 60 m apart: i = 0 gives x = -42, z = 20
        // and i = 10 gives x = 0, z = 80. With a radius of 5 m, neighbouring circles keep a 4 m
        // gap.
        driver.center = {(i % 7 - 3) * 14.0f, 0, 20.0f + (i / 7) * 60.0f};
        driver.radius = 5.0f;
        // Different starting angles keep the cars from moving in step.
        driver.phase = i * 0.7f;
        driver.remote = &Object::Create("Remote").Add<QrxRemoteVehicle>();
        driver.remote->Initialize(i + 1, driver.profile, config);
    }

    int frame = 0;
    double remoteMs = 0, frameMs = 0;
    const auto run = [&] {
        const double begin = bench::ThreadMilliseconds();
        const double seconds = frame * Step;
        // Receiver time runs one second ahead of the sender's stamps: at frame 50 the newest
        // sample says 1000 ms and nowMs is 2000.
        const auto nowMs = static_cast<std::uint32_t>(seconds * 1000) + 1000;
        for (Driver& driver : drivers) {
            if (frame % FramesPerPacket == 0) driver.Send(seconds, nowMs);
            // Measured from the camera's position to the circle's centre, not to the moving car,
            // so it stays constant for each driver. For i = 3 it is 9 + 900 = 909, about 30 m.
            const float distanceSquared = LengthSquared(driver.center - Vec3(0, 3, -10));
            driver.remote->SetObserverDistanceSquared(distanceSquared);
            // The current tier goes back in along with the hysteresis, so the choice depends on
            // the previous one as well as on distance.
            driver.remote->SetSimulationTier(RemoteLodPolicy::SelectTier(
                driver.remote->SimulationTier(), distanceSquared, config->RemotePhysicsDistance,
                config->RemoteSmoothInterpolationDistance, config->RemotePacketOnlyDistance,
                config->RemoteLodHysteresis));
            if (driver.remote->SimulationTier() == RemoteSimulationTier::FullPhysics) {
                driver.remote->FixedTick(nowMs, static_cast<float>(Step));
            }
            driver.remote->Tick(nowMs);
        }
        if (frame % 5 == 0) QrxRemoteColliderController::TickAll(seconds);
        // Splits the step: encoding, tier choice and ticks count as remote work, RunFrame as frame
        // work. Present falls in neither sum, but main_ms includes it.
        const double ticked = bench::ThreadMilliseconds();
        remoteMs += ticked - begin;
        clock.Advance(Step);
        world.RunFrame();
        frameMs += bench::ThreadMilliseconds() - ticked;
        window.Present();
        ++frame;
    };
    for (int i = 0; i < WarmUpFrames; ++i) run();
    // Only the sums restart; `frame` runs on, so time and sequence numbers continue without a
    // jump.
    remoteMs = frameMs = 0;

    const double start = bench::ThreadMilliseconds();
    for (auto _ : state) run();
    state.counters["main_ms"] = (bench::ThreadMilliseconds() - start) / state.iterations();
    state.counters["remote_ms"] = remoteMs / state.iterations();
    state.counters["run_frame_ms"] = frameMs / state.iterations();
    state.counters["draw_calls"] = graphics.DrawCalls();
    state.counters["triangles"] = graphics.Triangles();
    // The pool is static, so it is emptied here, while the local world and graphics still exist.
    QrxRemoteVehicle::ClearPool();
}

// The run with 0 cars is the baseline to subtract from the one with 14. A fixed 300 iterations
// makes both cover the same 6 seconds of simulated time, with 60 packet frames in each.
BENCHMARK(DrawRemoteCars)
    ->ArgName("remote_cars")
    ->Arg(0)
    ->Arg(14)
    ->Iterations(300)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
