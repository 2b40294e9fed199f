#pragma once

#include <span>

#include "engine/physics/internal/body.h"
#include "engine/physics/internal/collision_rules.h"
#include "engine/physics/internal/shape_tree.h"

namespace engine::physics {

/// Cuts short the step of each body that would end it deep inside something, or beyond. The body
/// keeps its speed, so the next step finds an ordinary contact and the full force of the hit.
void PreventTunnelling(std::span<Body* const> bodies, const ShapeTree& tree,
                       const CollisionRules& rules, Real dt);

}  // namespace engine::physics
