#pragma once

namespace engine {
class Object;
}

namespace Tarmavion {
struct CityMap;
}

namespace Tarmavion::Content {

struct DrivingKit;

/// Parking training in the city: its twenty courses on the city's places, the bay marker, the
/// training screen and the mode that runs them, which switches itself on only when the menu's
/// level grid launched it. Add it once the rest of the city scene is built.
void AddParkingTrainingKit(engine::Object& top, const CityMap& map, const DrivingKit& kit);

}  // namespace Tarmavion::Content
