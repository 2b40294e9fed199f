/*
 * Checks siren states against the catalogue and filters them by motion sequence; a refused state
 * leaves the tracker's memory as it was.
 */
#include "wire/motion/sgu_state.h"

#include "wire/motion/sgu_catalog.h"
#include "wire/motion/snapshot_timeline.h"

namespace QRX::Multiplayer {

bool SguNetworkState::IsValid() const {
    return (Preset == 0 || SguCatalog::IsAvailable(Preset)) && Tone <= SguPreset::ToneCount &&
           LastPressTone <= SguPreset::ToneCount;
}

bool SguPlaybackTracker::TryAccept(std::int32_t sequence, const SguNetworkState& state, bool reset,
                                   bool& pressed) {
    pressed = false;
    if (sequence == 0 || !state.IsValid()) return false;
    if (initialized && !reset) {
        if (SnapshotTimeline::SequenceDelta(sequence, motionSequence) < 1) return false;
        // The 16-bit cast carries the count over its wrap: from 65535 to 1 is 2 presses. Several
        // presses between two states are reported as one.
        const auto presses = static_cast<std::int16_t>(state.PressSequence - pressSequence);
        pressed = presses >= 1 && state.Preset != 0 && state.LastPressTone != 0;
    }
    initialized = true;
    motionSequence = sequence;
    pressSequence = state.PressSequence;
    return true;
}

}  // namespace QRX::Multiplayer
