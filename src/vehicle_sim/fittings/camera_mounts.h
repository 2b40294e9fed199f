#pragma once

#include "engine/scene/component.h"

namespace Tarmavion {

/// The bases of the components that mark where a camera sits on a car: on the bonnet or in the
/// cockpit, and beside a wheel.
class HoodCameraMount : public engine::Component {};
class WheelCameraMount : public engine::Component {};

}  // namespace Tarmavion
