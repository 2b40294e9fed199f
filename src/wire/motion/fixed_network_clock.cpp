/*
 * Adds up physics steps into a millisecond time, and anchors it anew when it drifts too far from
 * the wall time handed in.
 */
#include "wire/motion/fixed_network_clock.h"

#include "wire/motion/snapshot_timeline.h"

namespace QRX::Multiplayer {

void FixedNetworkClock::Anchor(std::uint32_t wallTimeMs) {
    timeMs = wallTimeMs;
    fractionalMs = 0;
    initialized = true;
}

std::uint32_t FixedNetworkClock::Advance(std::uint32_t wallTimeMs, float unscaledFixedDeltaTime) {
    const int lag = SnapshotTimeline::Delta(wallTimeMs, timeMs);
    if (!initialized || lag < -MaximumLagMs || lag > MaximumLagMs) {
        // The first call anchors too, but adds 0 here, since nothing was initialized before.
        reanchorCount += initialized;
        Anchor(wallTimeMs);
        return timeMs;
    }

    const float seconds =
        engine::IsFinite(unscaledFixedDeltaTime) ? engine::Clamp01(unscaledFixedDeltaTime) : 0.0f;
    // Carries the part below a millisecond: steps of 16.667 ms advance the time by 16, then 17.
    const double total = fractionalMs + seconds * 1000.0f;
    timeMs += static_cast<std::uint32_t>(total);
    fractionalMs = total - std::floor(total);

    if (SnapshotTimeline::Delta(timeMs, wallTimeMs) > MaximumLeadMs) {
        Anchor(wallTimeMs + MaximumLeadMs);
        ++clampCount;
    }
    return timeMs;
}

}  // namespace QRX::Multiplayer
