#pragma once

#include <cstdint>

namespace QRX::Multiplayer {

/// What a car's siren kit is doing. All zeros for a car without one.
struct SguNetworkState {
    std::uint8_t Preset = 0;
    std::uint8_t Tone = 0;  ///< the one that sounds
    std::uint8_t LastPressTone = 0;
    std::uint16_t PressSequence = 0;  ///< counts presses, wrapping

    /// Whether the preset exists and the tones are in range.
    bool IsValid() const;
    bool operator==(const SguNetworkState&) const = default;
};

/// Tells a remote kit which received states are new, and which of them carry a press.
class SguPlaybackTracker {
public:
    void Reset() { initialized = false; }
    /// The first state after a reset never replays a press.
    bool TryAccept(std::int32_t sequence, const SguNetworkState& state, bool reset, bool& pressed);

private:
    bool initialized = false;
    std::int32_t motionSequence = 0;
    std::uint16_t pressSequence = 0;
};

}  // namespace QRX::Multiplayer
