#pragma once

#include "engine/scene/scene_build.h"

namespace engine {
class Object;
}

namespace Tarmavion::Content {

/// The city, with all that the player needs to drive in it.
engine::SceneBuild BuildCityScene(engine::Object& top);
/// The same city by night: the second map of online rooms.
engine::SceneBuild BuildCityNightScene(engine::Object& top);

}  // namespace Tarmavion::Content
