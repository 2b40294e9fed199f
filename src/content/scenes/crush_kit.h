#pragma once

namespace engine {
class Object;
}

namespace Tarmavion {
class CityMap;
}

namespace Tarmavion::Content {

struct DrivingKit;

/// Destruction training on the city's flat lot: the mode, which wakes only for a launch from the
/// menu and shows the scene's training HUD. Add it after parking training's kit.
void AddCrushKit(engine::Object& top, const CityMap& map, const DrivingKit& kit);

}  // namespace Tarmavion::Content
