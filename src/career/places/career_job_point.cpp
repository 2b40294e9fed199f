/*
 * Tests whether a point is at the board and shows or hides its marker.
 */
#include "career/places/career_job_point.h"

#include <cmath>

namespace Tarmavion::Career {

using namespace engine;

bool CareerJobPoint::Contains(Vec3 position) const {
    const Vec3 offset = position - Position();
    // Height is tested apart from the circle, so a road 4 m or more above or below does not count.
    return std::abs(offset.y) < 4.0f &&
           offset.x * offset.x + offset.z * offset.z <= radius * radius;
}

void CareerJobPoint::SetVisible(bool visible) {
    Object* shown = marker.Get();
    if (shown && shown->ActiveSelf() != visible) shown->SetActive(visible);
}

}  // namespace Tarmavion::Career
