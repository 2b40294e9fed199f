#pragma once

#include "engine/scene/scene_build.h"

namespace engine {
class Object;
}

namespace Tarmavion::Content {

/// The city with its minimap switched off and the full map open, its legend without the rows of
/// the challenges, as free roam shows it when the challenges are removed.
engine::SceneBuild BuildFreeRoamMapsPage(engine::Object& top);

}  // namespace Tarmavion::Content
