/*
 * Holds the loaded tone clips in one table per run, keyed by resource name. Acquire loads a clip
 * at its first request and counts a user; Release takes a user away and may evict a clip. Each
 * Acquire needs one matching Release, since a clip with users is not evicted.
 */
#include "appearance/siren/sgu_audio_cache.h"

#include "engine/scene/per_run.h"
#include "engine/scene/resources.h"

namespace Tarmavion {

using namespace engine;

namespace {

struct Cache {
    std::map<std::string, SguAudioCache::Entry, std::less<>> entries;
    std::uint64_t clock = 0;
};

Cache& TheCache() {
    return PerRun<Cache>();
}

}  // namespace

AudioClipPtr SguAudioCache::Acquire(const std::string& resource) {
    Cache& cache = TheCache();
    auto found = cache.entries.find(resource);
    if (found == cache.entries.end()) {
        // A missing resource keeps its null clip here, so it is not loaded again while the entry
        // lasts.
        found = cache.entries.emplace(resource, Entry{Resources::Load<AudioClip>(resource)}).first;
    }
    Entry& entry = found->second;
    ++entry.users;
    entry.usedAt = ++cache.clock;
    return entry.clip;
}

void SguAudioCache::Release(std::string_view resource) {
    Cache& cache = TheCache();
    const auto found = cache.entries.find(resource);
    if (found == cache.entries.end()) return;
    --found->second.users;
    found->second.usedAt = ++cache.clock;
    EvictOne();
}

void SguAudioCache::EvictOne() {
    auto& entries = TheCache().entries;
    int unused = 0;
    auto oldest = entries.end();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->second.users != 0) continue;
        ++unused;
        if (oldest == entries.end() || it->second.usedAt < oldest->second.usedAt) oldest = it;
    }
    // One removal is enough, as a release leaves at most one more clip unused: at nine, the one
    // with the lowest usedAt goes.
    if (unused > KeptUnused) entries.erase(oldest);
}

const std::map<std::string, SguAudioCache::Entry, std::less<>>& SguAudioCache::Entries() {
    return TheCache().entries;
}

}  // namespace Tarmavion
