/*
 * Loads the settings resource once per run; the cache owns it, so callers get a plain pointer they
 * must not delete.
 */
#include "career/career_settings.h"

#include "engine/scene/per_run.h"
#include "engine/scene/resources.h"

namespace Tarmavion::Career {

const CareerSettings* CareerSettings::Load() {
    struct Cache {
        std::shared_ptr<CareerSettings> settings =
            engine::Resources::Load<CareerSettings>(ResourcePath);
    };
    return engine::PerRun<Cache>().settings.get();
}

}  // namespace Tarmavion::Career
