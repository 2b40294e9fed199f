#pragma once

#include "content/screens/driving_hud.h"

namespace Tarmavion {
class Traxvel_CarControllerV3;
}

// Cockpit gear that no roster car carries, so that it can be tried out here.
namespace Tarmavion::Content::ProvingGround {

/// The keyboard siren, the tick-tack, and a needle and a tilt wheel before the hood view's `eyes`.
void FitSpareGear(Traxvel_CarControllerV3& car, engine::Vec3 eyes);

/// A page of the test bench: the plain gauges, and a button that saves an icon of the car.
void FillSpareGauges(const Node& page, const DrivingHud& hud);

}  // namespace Tarmavion::Content::ProvingGround
