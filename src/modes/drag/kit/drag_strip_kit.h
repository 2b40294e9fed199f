#pragma once

namespace engine {
class Object;
}

namespace Tarmavion {
class CityMap;
}

namespace Tarmavion::Content {

/// The drag strip's working parts on the city's arena: its lane sensors, the start tree with its
/// lamps and countdown board, the lane boards past the finish and the strip that runs them.
void AddDragStripKit(engine::Object& top, const CityMap& map);

}  // namespace Tarmavion::Content
