#pragma once

#include "engine/core/geometry.h"

namespace engine {
class Object;
}

namespace Tarmavion::Content {

/// Darkens the ground under a vehicle whose origin is on the ground, so that it does not seem to
/// float where the sun's shadow falls aside, or is switched off. `body` is in the vehicle's axes.
void FitContactShadow(engine::Object& vehicle, const engine::Bounds& body);

}  // namespace Tarmavion::Content
