/*
 * Picks a level from the scaled distance between eye and bounds, storing it only for views that
 * choose.
 */
#include "engine/render/detail_switch.h"

#include "engine/scene/per_run.h"

namespace engine {
namespace {

struct DetailLevels {
    bool enabled = true;
};

}  // namespace

int DetailSwitch::LevelFor(Vec3 eye, float drawDistanceScale, bool chooses) {
    if (!Enabled()) return 0;
    const float away = Distance(bounds.ClosestPoint(eye), eye) / drawDistanceScale;
    if (level < 0) {
        const int plain = away >= distance ? 1 : 0;
        if (chooses) level = plain;
        return plain;
    }
    // With a distance of 100, fine turns coarse at 108 and coarse turns fine below 92; in between,
    // the stored level stands.
    if (chooses && level == 0 && away >= distance * (1.0f + Margin)) level = 1;
    if (chooses && level == 1 && away < distance * (1.0f - Margin)) level = 0;
    return level;
}

bool DetailSwitch::Enabled() {
    return PerRun<DetailLevels>().enabled;
}

void DetailSwitch::SetEnabled(bool enabled) {
    PerRun<DetailLevels>().enabled = enabled;
}

}  // namespace engine
