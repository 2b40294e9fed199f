/*
 * Looks the settings resource up on the first Load and answers later calls from the cache until
 * ResetCache empties it.
 */
#include "career/record/career_settings.h"

#include "engine/scene/per_run.h"
#include "engine/scene/resources.h"

namespace Tarmavion::Career {
namespace {

struct Cache {
    // Set even when the lookup gives null, so a missing resource is not searched for again.
    bool loaded = false;
    std::shared_ptr<CareerSettings> settings;
};

}  // namespace

const CareerSettings* CareerSettings::Load() {
    Cache& cache = engine::PerRun<Cache>();
    if (!cache.loaded) {
        cache.settings = engine::Resources::Load<CareerSettings>(ResourcePath);
        cache.loaded = true;
    }
    return cache.settings.get();
}

void CareerSettings::ResetCache() {
    engine::PerRun<Cache>() = {};
}

}  // namespace Tarmavion::Career
