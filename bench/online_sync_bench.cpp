#include <fmt/format.h>

#include "allocations.h"
#include "wire/motion/motion_packet_codec.h"
#include "wire/motion/snapshot_timeline.h"
#include "wire/room/snapshot_packet.h"

using namespace QRX::Multiplayer;

namespace {

/// One upload: the two samples that end at `sequence`.
std::array<VehicleMotionSample, 2> Upload(int sequence) {
    std::array<VehicleMotionSample, 2> samples;
    for (int i = 0; i < 2; ++i) {
        samples[i].Sequence = sequence - 1 + i;
        samples[i].SenderTimeMs = 100u * samples[i].Sequence;
        samples[i].Wheels = {true, true};
        samples[i].Character.HasValue = true;
    }
    return samples;
}

void EncodeMotion(benchmark::State& state) {
    const auto samples = Upload(2);
    const bench::AllocationCounter allocations(state);
    for (auto _ : state) benchmark::DoNotOptimize(MotionPacketCodec::Encode(samples, true, true));
}
BENCHMARK(EncodeMotion);

void DecodeMotion(benchmark::State& state) {
    const std::string packet = MotionPacketCodec::Encode(Upload(2), true, true);
    std::vector<VehicleMotionSample> samples(MotionPacketCodec::MaxSamples);
    bool present = false;
    const bench::AllocationCounter allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(MotionPacketCodec::TryDecode(packet, samples, present));
}
BENCHMARK(DecodeMotion);

void ParseSnapshotOfPlayers(benchmark::State& state, int players) {
    std::string rows;
    for (int user = 1; user <= players; ++user)
        rows += fmt::format("{}%%{}#", user, MotionPacketCodec::Encode(Upload(2), true, true));
    const std::string text =
        fmt::format("map|MapSceneDay^{}^3^^^^session|12|P|40|generation|A|0", rows);
    RelaySnapshotPacket packet;
    std::string error;
    const bench::AllocationCounter allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            SnapshotPacketParser::TryParseRuntime(text, true, 4096, packet, error));
}
void ParseSnapshotOf14Players(benchmark::State& state) {
    ParseSnapshotOfPlayers(state, 14);
}
BENCHMARK(ParseSnapshotOf14Players);

/// A full room, as each of its members receives it.
void ParseSnapshotOf15Players(benchmark::State& state) {
    ParseSnapshotOfPlayers(state, 15);
}
BENCHMARK(ParseSnapshotOf15Players);

void EvaluateTimeline(benchmark::State& state) {
    SnapshotTimeline timeline(32, {100, 100, 350, 250, 20, 0.1f, 1000, 1});
    InterpolatedVehiclePose pose;
    std::uint32_t now = 0;
    const bench::AllocationCounter allocations(state);
    for (auto _ : state) {
        now += 20;
        if (now % 200 == 0) timeline.PushBatch(Upload(static_cast<int>(now / 100)), now, false);
        benchmark::DoNotOptimize(timeline.TryEvaluate(now, pose));
    }
}
BENCHMARK(EvaluateTimeline);

}  // namespace
