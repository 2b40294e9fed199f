#pragma once

#include <optional>

#include "engine/scene/object.h"

namespace Tarmavion {

/// The box around the meshes that are seen of a car, in the car's own axes. Nothing without any.
std::optional<engine::Bounds> MeasureCar(const engine::Object& car);

}  // namespace Tarmavion
