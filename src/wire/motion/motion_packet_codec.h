#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wire/motion/motion_sample.h"

namespace QRX::Multiplayer {

enum class MotionPacketFlags : std::uint8_t { None = 0, VehiclePresent = 1 };

/// Motion samples as the text that travels through the relay: "M", a version digit, ":" and
/// URL-safe Base64. docs/relay.md gives the layout. Both ways work on the stack.
namespace MotionPacketCodec {

inline constexpr int MaxSamples = 8;
inline constexpr int HeaderBytes = 3;
inline constexpr int LegacySampleBytes = 50;
inline constexpr int LegacySampleBytesV3 = 66;
inline constexpr int LegacySampleBytesV4 = 68;
inline constexpr int SampleBytes = 73;
inline constexpr int CharacterSampleBytes = 95;
inline constexpr int SuspensionBytes = 8;
inline constexpr int MaxPacketBytes =
    HeaderBytes + MaxSamples * (CharacterSampleBytes + SuspensionBytes);
/// Without the prefix.
inline constexpr int MaxEncodedChars = (MaxPacketBytes * 4 + 2) / 3;

/// Writes the last eight samples at most, in the smallest version that holds them.
std::string Encode(std::span<const VehicleMotionSample> samples, bool vehiclePresent,
                   bool includeSuspension);

/// Reads any version from 2 on. A packet with anything wrong in it leaves `output` empty.
bool TryDecode(std::string_view encoded, std::vector<VehicleMotionSample>& output,
               bool& vehiclePresent);

/// Whether TryDecode would take the packet, found by reading only what can be wrong in it: the
/// relay asks this of every packet that it passes on.
bool IsSound(std::string_view encoded);

}  // namespace MotionPacketCodec

}  // namespace QRX::Multiplayer
