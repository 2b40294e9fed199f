#pragma once

#include <span>
#include <vector>

#include "engine/physics/internal/solver_math.h"

namespace engine::physics {

/// The convex hull of some points, moved so that the middle of their bounds is the origin.
class Hull {
public:
    struct Face {
        Vector normal;  ///< outward
        std::vector<int> corners;
    };

    Hull(std::span<const Vec3> points, const Bounds& bounds);

    std::vector<Vector> vertices;
    std::vector<Face> faces;
    Vector extents;
};

}  // namespace engine::physics
