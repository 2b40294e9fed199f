#pragma once

#include <cstdint>

namespace QRX::Multiplayer {

/// Network time that advances in whole physics steps, so that steps see evenly spaced times, yet
/// stays close to the wall clock.
class FixedNetworkClock {
public:
    static constexpr int MaximumLagMs = 100;
    static constexpr int MaximumLeadMs = 20;

    void Reset() { *this = {}; }
    void Anchor(std::uint32_t wallTimeMs);
    /// Gives the new time.
    std::uint32_t Advance(std::uint32_t wallTimeMs, float unscaledFixedDeltaTime);

    std::uint32_t TimeMs() const { return timeMs; }
    bool IsInitialized() const { return initialized; }
    int ClampCount() const { return clampCount; }
    int ReanchorCount() const { return reanchorCount; }

private:
    std::uint32_t timeMs = 0;
    double fractionalMs = 0;
    bool initialized = false;
    int clampCount = 0;
    int reanchorCount = 0;
};

}  // namespace QRX::Multiplayer
