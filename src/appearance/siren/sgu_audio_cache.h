#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace Tarmavion {

/// Shares the siren kits' tone clips between all cars. A clip is loaded when first played; of
/// those that nobody plays, the eight used last stay loaded and the older ones are let go.
class SguAudioCache {
public:
    struct Entry {
        engine::AudioClipPtr clip;  ///< null for a resource that is missing
        int users = 0;
        std::uint64_t usedAt = 0;
    };

    static constexpr int KeptUnused = 8;

    /// The clip of an application resource; each call counts a user.
    static engine::AudioClipPtr Acquire(const std::string& resource);
    static void Release(std::string_view resource);

    /// For tests and diagnostics.
    static const std::map<std::string, Entry, std::less<>>& Entries();

private:
    static void EvictOne();
};

}  // namespace Tarmavion
