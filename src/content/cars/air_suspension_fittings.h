#pragma once

namespace Tarmavion {
class Traxvel_CarControllerV3;
}

namespace Tarmavion::Content {

/// Air suspension on both axles, from a little below the car's own ride height to well above it.
/// The car must have its wheel colliders.
void FitAirSuspension(Traxvel_CarControllerV3& car);

}  // namespace Tarmavion::Content
