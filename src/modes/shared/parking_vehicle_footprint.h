#pragma once

#include "engine/core/geometry.h"

namespace engine {
class Object;
class RigidBody;
}  // namespace engine

namespace Tarmavion::Career::ParkingVehicleFootprint {

/// The box around a car's solid shapes in its own axes, before its own scale; a 2.2 x 1.6 x
/// 5.2 m box at the pivot when it has none. Wheels, triggers and other bodies' shapes are left
/// out.
engine::Bounds Measure(const engine::Object& vehicle, const engine::RigidBody* body);

}  // namespace Tarmavion::Career::ParkingVehicleFootprint
