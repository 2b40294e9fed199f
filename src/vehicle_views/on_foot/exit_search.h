#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine {
class CharacterCapsule;
}

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Where the driver sits and where he steps out, in the car's axes.
struct DriverSide {
    static DriverSide Of(const Traxvel_CarControllerV3& car);

    engine::Vec3 driverLocalPosition, exitLocalPosition;
};

/// The first place on the driver's side where the capsule can stand on walkable ground, and which
/// it can reach from the seat. It allocates nothing.
std::optional<engine::Vec3> TryFindExit(const Traxvel_CarControllerV3& car, const DriverSide& side,
                                        const engine::CharacterCapsule& capsule);

}  // namespace Tarmavion
