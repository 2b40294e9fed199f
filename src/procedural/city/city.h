#pragma once

#include <string_view>

#include "engine/scene/scene_build.h"

namespace engine {
class Object;
}

namespace Tarmavion::Content {

inline constexpr std::string_view CityPlanSheet = "city/plan.json";

/// Fills `root`, which stands at the origin, with the city, its sun and sky, and a `CityMap`.
engine::SceneBuild BuildCity(engine::Object& root);

}  // namespace Tarmavion::Content
