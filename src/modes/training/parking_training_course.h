#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"

namespace engine {
class Renderer;
}

namespace Tarmavion {

class ParkingTrainingCone;

/// The scene objects of one parking level.
struct ParkingTrainingCourse {
    engine::Ref<engine::Object> layout;  ///< the level's props, active while it runs
    engine::Ref<engine::Object> spawn;   ///< where the car starts
    engine::Ref<engine::Object> bay;     ///< its position, yaw and axes define the bay
    engine::Vec2 baySize{3.0f, 6.0f};    ///< width and length, metres
    bool requireArrowHeading = false;    ///< the car must point along the bay's arrow
    engine::TemplatePtr vehicle;         ///< null takes the mode's training car
    /// City renderers that would hide the bay from the top camera while the level runs.
    std::vector<engine::Ref<engine::Renderer>> hideWhileActive;
    std::vector<engine::Ref<engine::Renderer>> outline;
    std::vector<engine::Ref<ParkingTrainingCone>> cones;
};

}  // namespace Tarmavion
