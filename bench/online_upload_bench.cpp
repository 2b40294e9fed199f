#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench_world.h"
#include "circling.h"
#include "content/cars/plate_fittings.h"
#include "content/cars/roster.h"
#include "content/cars/vehicle_resources.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "online/relay/multiplayer_config.h"
#include "online/session/motion_capture.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/input/inputs.h"
#include "wire/motion/motion_packet_codec.h"
#include "wire/room/online_data.h"

using namespace engine;
using namespace QRX::Multiplayer;

namespace {

/// What a driving client sends the relay over its socket, with the shipped tick: two samples of a
/// roster car that circles, every 200 ms, and the profile kept by the relay apart from them.
void OnlineUploadWhileDriving(benchmark::State& state) {
    bench::BenchWorld stage;
    Tarmavion::Content::AddVehicleResources();
    Tarmavion::Content::AddPlateResources();
    Object::Create("Ground").Add<MeshCollider>(bench::GroundMesh());
    Object& copy = Tarmavion::Content::RosterCars()[0]->Instantiate(Pose{{0, 0.6f, 0}});
    auto& car = *copy.Get<Tarmavion::Traxvel_CarControllerV3>();
    auto inputs = std::make_shared<Tarmavion::Traxvel_Inputs>();
    inputs->throttleSignal = 0.6f;
    inputs->steerSignal = 0.5f;
    car.ProcessOverrideInputs(inputs);
    stage.Frames(bench::WarmUpSteps);

    const QrxMultiplayerConfig settings;
    const int tickMs = settings.FallbackTickMs, perSend = settings.FallbackTicksPerSend;
    const int framesPerSample = tickMs / perSend / 20;  // the bench's frames are 20 ms long
    std::int32_t sequence = 0;
    double bytes = 0, seconds = 0;
    std::vector<VehicleMotionSample> samples;
    for (auto _ : state) {
        samples.clear();
        for (int i = 0; i < perSend; ++i) {
            stage.Frames(framesPerSample);
            samples.push_back(QrxVehicleMotionCapture::Capture(++sequence, &car, false));
        }
        const std::string line =
            QrxOnlineDataComposer::Compose("", MotionPacketCodec::Encode(samples, true, true), "");
        const std::string frame =
            fmt::format("U?{}|{}|{}|0^{}", sequence / perSend, 40, "0123456789abcdef", line);
        bytes += static_cast<double>(frame.size());
        seconds += tickMs / 1000.0;
    }
    state.counters["bytes per second"] = bytes / seconds;
}
BENCHMARK(OnlineUploadWhileDriving)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
