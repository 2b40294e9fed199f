#pragma once

namespace Tarmavion::Content {

/// Lists the scenes that show the city from the viewpoints of assets/city/views.json: "CityViews/"
/// and an id for one of them, "CityViews" for all side by side, and "CityMap" for its map.
void AddCityViewScenes();

}  // namespace Tarmavion::Content
