#pragma once

#include <string_view>

namespace engine {
class Object;
}

namespace Tarmavion {
class CityMap;
}

namespace Tarmavion::Content {

inline constexpr std::string_view CityTrafficSheet = "city/traffic.json";

/// Cars that drive round loops of the city's main streets, each in the inner lane on the right,
/// with the lanes they steer by. They keep off the lots where the trainings are held.
void AddCityTraffic(engine::Object& top, const CityMap& map);

}  // namespace Tarmavion::Content
