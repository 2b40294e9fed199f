#pragma once

#include <optional>

#include "engine/physics/internal/convex.h"

namespace engine::physics {

/// How two solids stand to each other.
struct Gap {
    Real distance;  ///< negative where they overlap
    Vector normal;  ///< from the second toward the first
    Vector point;   ///< on the second
};

Gap MeasureGap(const Convex& a, const Convex& b);
/// Cheaper than MeasureGap where they overlap.
bool Touch(const Convex& a, const Convex& b);

/// A straight way from wherever a ray or a shape starts.
struct Travel {
    Vector direction;  ///< of length 1
    Real length;
};

struct Impact {
    Real distance;
    Vector normal;
    Vector point;
    bool startedInside = false;
};

std::optional<Impact> Sweep(const Convex& moving, const Travel& travel, const Convex& target);
/// A ray that starts inside hits nothing.
std::optional<Impact> CastRay(const Vector& origin, const Travel& travel, const Convex& target);
std::optional<Impact> CastRay(const Vector& origin, const Travel& travel, const Triangle& target);

}  // namespace engine::physics
