#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_fwd.h"
#include "modes/training/parking_training_course.h"

namespace engine {
class Object;
}

namespace Tarmavion {
struct CityMap;
}

namespace Tarmavion::Content {

/// Builds each parking level on its place of the city under `root`: its layout, inactive until
/// the level runs, holding the car's start, the bay with its outline in `waitingOutline`, the
/// cones and whatever moves. A level whose place the city lacks is built at the city's middle.
std::vector<ParkingTrainingCourse> BuildParkingCourses(engine::Object& root, const CityMap& map,
                                                       const engine::MaterialPtr& waitingOutline);

struct ParkingCoursePlan;

/// One level, around `middle`, named for its number from `index`.
ParkingTrainingCourse BuildParkingCourse(engine::Object& root, const ParkingCoursePlan& plan,
                                         int index, engine::Vec3 middle,
                                         const engine::MaterialPtr& waitingOutline);

}  // namespace Tarmavion::Content
