#pragma once

namespace engine {
class Object;
}

namespace Tarmavion {
class CityMap;
}

namespace Tarmavion::FreeRoam {
class FreeRoamNavigation;
}

namespace Tarmavion::Content {

/// Map icon slots of the city: the challenges first, then the supply crate, then the landmarks.
inline constexpr int CityChallengeSlots = 5;
inline constexpr int CityLandmarkSlots = 7;
inline constexpr int CityMapSlots = CityChallengeSlots + 1 + CityLandmarkSlots;

/// The minimap, the full map and the screen-edge markers of free roam in a city.
FreeRoam::FreeRoamNavigation& AddFreeRoamMaps(engine::Object& root, const CityMap& map);

}  // namespace Tarmavion::Content
