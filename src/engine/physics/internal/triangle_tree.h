#pragma once

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <span>

#include "engine/physics/internal/convex.h"

namespace engine::physics {

/// Finds the triangles of a mesh that lie near a place. The mesh's arrays must outlive it.
class TriangleTree {
public:
    TriangleTree(std::span<const Vec3> positions, std::span<const std::uint32_t> indices);

    Aabb Bounds() const { return {tree.getLocalAabbMin(), tree.getLocalAabbMax()}; }

    /// Visits at least the triangles that `box` touches when it is moved by `motion`.
    template <class Visit>
    void ForEachAlong(const Aabb& box, const Vector& motion, Visit visit) const {
        Visitor<Visit> visitor(visit);
        if (motion.fuzzyZero()) return tree.processAllTriangles(&visitor, box.min, box.max);
        const Vector from = box.Center(), half = box.Extents();
        tree.performConvexcast(&visitor, from, from + motion, -half, half);
    }

private:
    template <class Visit>
    struct Visitor final : btTriangleCallback {
        explicit Visitor(Visit& visit) : visit(visit) {}
        void processTriangle(Vector* corners, int, int) override {
            visit(Triangle{corners[0], corners[1], corners[2]});
        }
        Visit& visit;
    };

    struct Arrays final : btTriangleIndexVertexArray {
        Arrays(std::span<const Vec3> positions, std::span<const std::uint32_t> indices);
    };

    Arrays arrays;
    mutable btBvhTriangleMeshShape tree;  // its casts change nothing but are not marked const
};

}  // namespace engine::physics
