#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Tarmavion::Content {

/// A developer's viewpoint over the city, from assets/city/views.json.
struct CityView {
    std::string id;
    engine::Vec3 from;
    engine::Vec3 at;
};

/// The viewpoints of assets/city/views.json, in their order.
std::vector<CityView> LoadCityViews();

/// Lists the scenes that show the city from the viewpoints of assets/city/views.json: "CityViews/"
/// and an id for one of them, "CityViews" for all side by side, and "CityMap" for its map.
void AddCityViewScenes();

}  // namespace Tarmavion::Content
