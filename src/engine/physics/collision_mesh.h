#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

namespace physics {
class Hull;
class TriangleTree;
}  // namespace physics

/// Triangles for colliders to share. They are solid from both sides, so winding does not matter.
class CollisionMesh {
public:
    /// Three indices make a triangle; a convex collider needs none. Triangles that have no area, or
    /// a corner that is missing or not finite, are left out.
    explicit CollisionMesh(std::vector<Vec3> positions,
                           std::span<const std::uint32_t> indices = {});
    ~CollisionMesh();

    std::span<const Vec3> Positions() const { return positions; }
    std::span<const std::uint32_t> Indices() const { return indices; }
    const Bounds& LocalBounds() const { return bounds; }

    /// Each is built when a collider first asks for it.
    const physics::Hull& ConvexHull() const;
    const physics::TriangleTree& Tree() const;

private:
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
    Bounds bounds;
    mutable std::unique_ptr<physics::Hull> hull;
    mutable std::unique_ptr<physics::TriangleTree> tree;
};

using CollisionMeshPtr = std::shared_ptr<const CollisionMesh>;

}  // namespace engine
