/*
 * Tells whether a point is at a landmark, centred on its object, with any radius below 5 counted
 * as 5.
 */
#include "modes/free_roam/free_roam_landmark.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "modes/free_roam/rules/city_reward_rules.h"

namespace Tarmavion::FreeRoam {

bool FreeRoamLandmark::Contains(engine::Vec3 position) const {
    return LandmarkRules::Contains(Owner().Position(), std::max(radius, 5.0f), position);
}

}  // namespace Tarmavion::FreeRoam
