/*
 * Looks up places and roads by id, taking the first match, and maps world points onto the city
 * picture.
 */
#include "shell/city_map.h"

namespace Tarmavion {

using namespace engine;

const CityPlace* CityMap::FindPlace(std::string_view id) const {
    const auto found = std::ranges::find(places, id, &CityPlace::id);
    return found == places.end() ? nullptr : &*found;
}

const CityRoad* CityMap::FindRoad(std::string_view id) const {
    const auto found = std::ranges::find(roads, id, &CityRoad::id);
    return found == roads.end() ? nullptr : &*found;
}

Vec2 CityMap::ToPicture(Vec3 point) const {
    // With an area from -100 to 100 both ways, x 0 and z 50 give (0.5, 0.75).
    return (Vec2(point.x, point.z) - pictureArea.Min()) / pictureArea.Size();
}

}  // namespace Tarmavion
