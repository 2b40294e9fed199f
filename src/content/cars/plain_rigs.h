#pragma once

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace engine {
class Object;
}

/// Simple vehicles for test tracks, beside the plain car. Each has its origin on the ground.
namespace Tarmavion::Content {

void BuildPlainPoliceCar(engine::Object& root);

/// A box lorry of 4.5 t with a hitch.
void BuildPlainTruck(engine::Object& root);

/// A box trailer on two axles, with its coupling at the origin's x and z. At size 1 it suits a
/// car, and weighs 500 kg.
void BuildPlainTrailer(engine::Object& root, engine::Color stripe, float size = 1.0f);

/// Stands a sleeping trailer behind a sleeping vehicle, to start out hitched to it.
void Couple(engine::Object& trailer, const engine::Object& vehicle);

}  // namespace Tarmavion::Content
