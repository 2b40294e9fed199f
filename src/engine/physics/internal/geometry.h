#pragma once

#include <variant>

#include "engine/physics/internal/distance.h"
#include "engine/physics/internal/triangle_tree.h"

namespace engine {
class CollisionMesh;
}

namespace engine::physics {

template <class Result>
void KeepNearer(std::optional<Result>& nearest, const std::optional<Result>& candidate) {
    if (candidate && (!nearest || candidate->distance < nearest->distance)) nearest = candidate;
}

/// What a sweep makes of a piece that it starts in.
enum class Overlapped {
    Skipped,
    Hit,
    Blocks,  ///< a hit only when the sweep leads deeper into it
};

/// A mesh's triangles, scaled and placed.
struct Surface {
    const TriangleTree* tree;
    Vector scale;
    Transform pose = Transform::getIdentity();

    /// Visits, in world space, at least the triangles that `box` touches when moved by `motion`.
    template <class Visit>
    void ForEachAlong(const Aabb& box, const Vector& motion, Visit visit) const {
        const Aabb scaled = box.Transformed(pose.inverse());
        const Vector center = scaled.Center() / scale, half = scaled.Extents() / scale.absolute();
        tree->ForEachAlong({center - half, center + half}, motion * pose.getBasis() / scale,
                           [&](Triangle triangle) {
                               for (Vector& corner : triangle) corner = pose(corner * scale);
                               visit(triangle);
                           });
    }
};

/// What a collider fills: nothing, a convex solid or a surface of triangles.
struct Geometry {
    std::variant<std::monostate, Convex, Surface> form;

    /// Around `axis`, for an object of the given scale.
    static Geometry Capsule(float radius, float height, Vec3 center, int axis, Vec3 scale);
    static Geometry HullOf(const CollisionMesh& mesh, Vec3 scale);
    static Geometry SurfaceOf(const CollisionMesh& mesh, Vec3 scale);

    bool Empty() const { return std::holds_alternative<std::monostate>(form); }
    const Convex* AsConvex() const { return std::get_if<Convex>(&form); }
    Geometry Placed(const Transform& pose) const;
    Aabb Bounds() const;

    /// Visits the convex pieces that `box` may touch when it is moved by `motion`.
    template <class Visit>
    void ForEachPiece(const Aabb& box, const Vector& motion, Visit visit) const {
        if (const Convex* convex = AsConvex()) visit(*convex);
        if (const Surface* surface = std::get_if<Surface>(&form)) {
            surface->ForEachAlong(box, motion,
                                  [&](const Triangle& triangle) { visit(Convex::Of(triangle)); });
        }
    }

    bool Overlaps(const Convex& other) const;
    /// The deepest overlap of `other` with this, if there is one.
    std::optional<Gap> Overlap(const Convex& other) const;
    std::optional<Impact> CastRay(const Vector& origin, const Travel& travel) const;
    std::optional<Impact> Sweep(const Convex& moving, const Travel& travel,
                                Overlapped overlapped) const;
};

/// The deepest overlap, with its normal toward `a`. Two surfaces never overlap.
std::optional<Gap> FindOverlap(const Geometry& a, const Geometry& b);

}  // namespace engine::physics
