#pragma once

namespace engine {
class Object;
}

namespace Tarmavion {
class CityMap;
}

namespace Tarmavion::Content {

/// Free roam in a city: its director and the places it pays for finding.
void AddFreeRoamKit(engine::Object& top, const CityMap& map);

}  // namespace Tarmavion::Content
