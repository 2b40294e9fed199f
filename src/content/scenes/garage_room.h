#pragma once

#include "engine/scene/object.h"

namespace Tarmavion::Content {

/// The lit workshop in which cars are shown. Its floor is level with the origin, 20 m square.
/// Gives the object that holds the lamps over the car.
engine::Object& AddGarageRoom(engine::Object& top);

/// A main camera with a listener, which looks at `target` from the front of a car.
engine::Object& AddGarageCamera(engine::Object& top, const engine::Object& target, float distance);

}  // namespace Tarmavion::Content
