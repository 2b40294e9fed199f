#pragma once

namespace engine {
class Object;
}

namespace Tarmavion::Content {

/// Lights the street lamps and lanterns of a built city: their heads glow, and each throws a
/// pool of warm light on the ground below it. All of them together take four draws.
void LightStreetLamps(engine::Object& top);

}  // namespace Tarmavion::Content
