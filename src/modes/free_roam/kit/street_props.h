#pragma once

namespace engine {
class Object;
}

namespace Tarmavion {
class CityMap;
}

namespace Tarmavion::Content {

/// Cones, barriers, bins, crate stacks and reward boards along the kerbs, each one a smashable
/// that pays when the player's car knocks it flying. Returns their parent, "World Props".
engine::Object& AddStreetProps(engine::Object& root, const CityMap& map);

}  // namespace Tarmavion::Content
