/*
 * Loads the shared collection on first use and keeps it for the run; a failed load is retried next
 * call.
 */
#include "vehicle_sim/replay/records.h"

#include "engine/scene/per_run.h"
#include "engine/scene/resources.h"

namespace Tarmavion {

Traxvel_Records* Traxvel_Records::Instance() {
    auto& kept = engine::PerRun<std::shared_ptr<Traxvel_Records>>();
    if (!kept) kept = engine::Resources::Load<Traxvel_Records>(resourcePath);
    return kept.get();
}

}  // namespace Tarmavion
