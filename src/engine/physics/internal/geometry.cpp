/*
 * Turns collider sizes and meshes into placed solids or triangle surfaces, and answers bounds,
 * overlap, ray and sweep questions about them. Overlap and sweep queries hand each convex piece
 * near the other solid to the pairwise tests of distance.h and keep the answer with the smallest
 * distance. Mesh geometry only points to the mesh's hull or tree, so the mesh must outlive it and
 * its placed copies.
 */
#include "engine/physics/internal/geometry.h"

#include "engine/physics/collision_mesh.h"

namespace engine::physics {

namespace {

/// A mesh's scale is divided by, so a flattened object keeps a sliver of thickness.
Vector NonZero(Vec3 scale) {
    // A component smaller than 1e-6 either way becomes +1e-6, while larger ones keep their sign:
    // (2, 0, -3) gives (2, 1e-6, -3).
    return ToVector(glm::mix(scale, Vec3(1e-6f), glm::lessThan(glm::abs(scale), Vec3(1e-6f))));
}

}  // namespace

Geometry Geometry::Capsule(float radius, float height, Vec3 center, int axis, Vec3 scale) {
    const Vec3 stretch = glm::abs(scale);
    Convex capsule =
        Convex::Sphere(ToVector(center * scale),
                       radius * std::max(stretch[(axis + 1) % 3], stretch[(axis + 2) % 3]));
    // The height counts the round ends: radius 0.5 and height 2 leave a core of half length 0.5.
    // With height 0.8 the difference is -0.1, and the clamp leaves a sphere.
    capsule.size[axis] = std::max(height * stretch[axis] / 2 - capsule.radius, 0.0);
    return {capsule};
}

Geometry Geometry::HullOf(const CollisionMesh& mesh, Vec3 scale) {
    if (mesh.Positions().empty()) return {};
    // The hull's vertices are stored around the middle of the bounds, so the pose has to add that
    // middle back.
    return {Convex{.core = Convex::Core::Hull,
                   .pose = ToTransform({mesh.LocalBounds().center * scale}),
                   .size = NonZero(scale),
                   .hull = &mesh.ConvexHull()}};
}

Geometry Geometry::SurfaceOf(const CollisionMesh& mesh, Vec3 scale) {
    if (mesh.Indices().empty()) return {};
    return {Surface{&mesh.Tree(), NonZero(scale)}};
}

Geometry Geometry::Placed(const Transform& pose) const {
    Geometry placed = *this;
    if (auto* convex = std::get_if<Convex>(&placed.form)) convex->pose = pose * convex->pose;
    if (auto* surface = std::get_if<Surface>(&placed.form)) surface->pose = pose * surface->pose;
    return placed;
}

Aabb Geometry::Bounds() const {
    if (const Convex* convex = AsConvex()) return convex->Bounds();
    const Surface* surface = std::get_if<Surface>(&form);
    if (!surface) return {};
    const Aabb plain = surface->tree->Bounds();
    const Vector center = plain.Center() * surface->scale;
    // The half size takes the scale without its sign, or mirroring would swap minimum and maximum:
    // 1 to 3 scaled by -2 gives centre -4 and half size 2, so -6 to -2.
    const Vector half = plain.Extents() * surface->scale.absolute();
    return Aabb{center - half, center + half}.Transformed(surface->pose);
}

bool Geometry::Overlaps(const Convex& other) const {
    bool found = false;
    ForEachPiece(other.Bounds(), Zero,
                 [&](const Convex& piece) { found = found || Touch(other, piece); });
    return found;
}

std::optional<Gap> Geometry::Overlap(const Convex& other) const {
    std::optional<Gap> deepest;
    ForEachPiece(other.Bounds(), Zero, [&](const Convex& piece) {
        const Gap gap = MeasureGap(other, piece);
        // Overlaps have negative distances, so the nearest is the deepest: -0.05 replaces -0.02.
        if (gap.distance <= 0) KeepNearer(deepest, {gap});
    });
    return deepest;
}

std::optional<Impact> Geometry::CastRay(const Vector& origin, const Travel& travel) const {
    if (const Convex* convex = AsConvex()) return physics::CastRay(origin, travel, *convex);
    std::optional<Impact> nearest;
    if (const Surface* surface = std::get_if<Surface>(&form)) {
        surface->ForEachAlong({origin, origin}, travel.direction * travel.length,
                              [&](const Triangle& triangle) {
                                  KeepNearer(nearest, physics::CastRay(origin, travel, triangle));
                              });
    }
    return nearest;
}

std::optional<Impact> Geometry::Sweep(const Convex& moving, const Travel& travel,
                                      Overlapped overlapped) const {
    std::optional<Impact> nearest;
    ForEachPiece(moving.Bounds(), travel.direction * travel.length, [&](const Convex& piece) {
        const std::optional<Impact> impact = physics::Sweep(moving, travel, piece);
        if (impact && impact->startedInside) {
            // The normal points from the piece toward the mover, so a negative product means going
            // further in. Sliding along or backing out does not block.
            const bool deeper = impact->normal.dot(travel.direction) < -1e-6;
            if (overlapped == Overlapped::Skipped) return;
            if (overlapped == Overlapped::Blocks && !deeper) return;
        }
        KeepNearer(nearest, impact);
    });
    return nearest;
}

std::optional<Gap> FindOverlap(const Geometry& a, const Geometry& b) {
    if (a.AsConvex()) return b.Overlap(*a.AsConvex());
    if (!b.AsConvex()) return std::nullopt;
    std::optional<Gap> gap = a.Overlap(*b.AsConvex());
    // Here `a` was asked about `b`, so the normal came back pointing toward `b`.
    if (gap) gap->normal = -gap->normal;
    return gap;
}

}  // namespace engine::physics
