#pragma once

#include "content/scenes/driving_kit.h"

namespace Tarmavion {
class CityMap;
}

namespace Tarmavion::Content {

/// The career in a city: its director, its places, Misha at the garage and the jobs button.
void AddCareerKit(engine::Object& top, const CityMap& map, const DrivingKit& driving);

}  // namespace Tarmavion::Content
