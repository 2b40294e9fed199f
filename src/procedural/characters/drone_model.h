#pragma once

namespace engine {
class Object;
}

namespace Tarmavion::Content {

/// Gives `object` the look of the camera drone: four rotors, 0.7 m across, its camera facing +z.
void AddDroneModel(engine::Object& object);

}  // namespace Tarmavion::Content
