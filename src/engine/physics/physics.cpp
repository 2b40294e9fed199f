/*
 * Answers casts and overlap tests against the current Simulation's shapes, and hands out collider
 * surfaces as triangles. The public queries turn their input into a Convex and pass it to Cast or
 * Overlap, which take candidates from the tree, drop those the filter refuses and then test the
 * exact geometry. Results go into the caller's span, so its size caps what is found.
 * ComputePenetration skips the tree and compares two geometries directly.
 */
#include "engine/physics/physics.h"

#include "engine/physics/internal/hull.h"
#include "engine/physics/internal/simulation.h"

namespace engine {

using namespace physics;

namespace {

/// Stands in for an endless cast, m.
constexpr float LongestCast = 1e5f;

bool Accepts(const QueryFilter& filter, const Shape& shape) {
    return Layers::Contains(filter.layers, shape.layer) &&
           (!shape.trigger || filter.triggers == Triggers::Include);
}

// One test on the bounds stands for centre, size and rotation together, and keeps NaN, which
// compares false with everything, out of the tree search.
bool IsSound(const Aabb& bounds) {
    return IsFinite(ToVec3(bounds.min)) && IsFinite(ToVec3(bounds.max));
}

Convex ToConvex(const Capsule& capsule) {
    return Convex::Capsule(ToVector(capsule.from), ToVector(capsule.to), capsule.radius);
}

/// Fills `hits` with the nearest, in order. A `moving` shape of no size is a ray.
int Cast(const Convex& moving, Vec3 direction, float distance, std::span<RaycastHit> hits,
         const QueryFilter& filter, Overlapped overlapped) {
    const Aabb start = moving.Bounds();
    const Vec3 unit = Normalized(direction);
    // The condition is negated so that NaN ends here too, as it fails both comparisons. A
    // direction of no length does not normalise to length 1 and is refused the same way.
    if (hits.empty() || !IsSound(start) || !(LengthSquared(unit) > 0.5f && distance >= 0.0f))
        return 0;

    // Raycast and RaycastAll arrive here as a sphere of radius 0. CastRay takes no `overlapped`,
    // so that choice matters only for shapes that have a size.
    const bool ray = moving.HalfExtents().isZero();
    Travel travel{ToVector(unit).normalized(), std::min(distance, LongestCast)};
    std::size_t count = 0;
    Simulation::Current().Tree().ForEachAlong(start, travel, [&](const Shape& shape) {
        if (!Accepts(filter, shape)) return;
        const std::optional<Impact> impact = ray ? shape.geometry.CastRay(moving.Center(), travel)
                                                 : shape.geometry.Sweep(moving, travel, overlapped);
        if (!impact) return;

        // Once the span is full, a new hit overwrites the last entry without comparing the two,
        // which is right because the travel has by then been cut to that entry's distance. With
        // room for two and hits at 5, 3 and 4, the span goes from [5] to [3, 5], and then 4
        // replaces 5 to give [3, 4].
        count = std::min(count + 1, hits.size());
        hits[count - 1] = {&shape.collider, ToVec3(impact->point), ToVec3(impact->normal),
                           static_cast<float>(impact->distance)};
        // The entries before the new one are already in order, so one pass of swaps is enough.
        for (std::size_t i = count - 1; i > 0 && hits[i].distance < hits[i - 1].distance; --i) {
            std::swap(hits[i], hits[i - 1]);
        }
        // Shortening the travel before the span is full would lose hits that still have room. The
        // lambda holds `travel` by reference, so the next shape is tested against the new length.
        if (count == hits.size()) travel.length = hits.back().distance;
    });
    return static_cast<int>(count);
}

std::optional<RaycastHit> CastOnce(const Convex& moving, Vec3 direction, float distance,
                                   const QueryFilter& filter) {
    RaycastHit hit;
    if (Cast(moving, direction, distance, {&hit, 1}, filter, Overlapped::Skipped) == 0)
        return std::nullopt;
    return hit;
}

int Overlap(const Convex& region, std::span<Collider*> found, const QueryFilter& filter) {
    const Aabb bounds = region.Bounds();
    if (!IsSound(bounds)) return 0;
    std::size_t count = 0;
    Simulation::Current().Tree().ForEachIn(bounds, [&](const Shape& shape) {
        // The exact test comes last, and a full span skips it. A result equal to the span's size
        // may therefore mean that more colliders were there.
        if (count < found.size() && Accepts(filter, shape) && shape.geometry.Overlaps(region)) {
            found[count++] = &shape.collider;
        }
    });
    return static_cast<int>(count);
}

void AppendFan(const Polygon& face, std::vector<Vec3>& corners) {
    // A face of four corners gives (0, 1, 2) and (0, 2, 3), which covers it only if it is convex.
    // Fewer than three corners add nothing.
    for (int i = 2; i < face.Size(); ++i) {
        corners.insert(corners.end(), {ToVec3(face[0]), ToVec3(face[i - 1]), ToVec3(face[i])});
    }
}

void AppendFaces(const Convex& piece, std::vector<Vec3>& corners) {
    if (piece.core == Convex::Core::Triangle) return AppendFan(piece.SupportFace(Zero), corners);
    if (piece.hull) {
        for (const Hull::Face& face : piece.hull->faces) {
            // Normals scale by the inverse of the size before they are rotated. At size (2, 1, 1)
            // a normal of (1, 1, 0) becomes (0.5, 1, 0), which is still square to the stretched
            // face.
            AppendFan(piece.SupportFace(piece.pose.getBasis() * (face.normal / piece.size)),
                      corners);
        }
        return;
    }
    // Any other piece goes out as a box of its half extents: six faces of two triangles, so 36
    // corners.
    const Convex box = Convex::Box(piece.pose, piece.HalfExtents());
    for (int axis = 0; axis < 3; ++axis) {
        const Vector outward = box.pose.getBasis().getColumn(axis);
        AppendFan(box.SupportFace(outward), corners);
        AppendFan(box.SupportFace(-outward), corners);
    }
}

}  // namespace

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Simulation::Current().IgnoreLayers(layerA, layerB, ignore);
}

bool Physics::IsLayerCollisionIgnored(int layerA, int layerB) {
    return Simulation::Current().Rules().Ignores(layerA, layerB);
}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float distance,
                                           QueryFilter filter) {
    return SphereCast(origin, 0.0f, direction, distance, filter);
}

std::optional<RaycastHit> Physics::Linecast(Vec3 from, Vec3 to, QueryFilter filter) {
    // The length goes separately because Cast normalises the direction. Two equal points leave no
    // direction, and so give no hit.
    return Raycast(from, to - from, Distance(from, to), filter);
}

std::optional<RaycastHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 direction,
                                              float distance, QueryFilter filter) {
    return CastOnce(Convex::Sphere(ToVector(origin), radius), direction, distance, filter);
}

std::optional<RaycastHit> Physics::CapsuleCast(const Capsule& capsule, Vec3 direction,
                                               float distance, QueryFilter filter) {
    return CastOnce(ToConvex(capsule), direction, distance, filter);
}

int Physics::RaycastAll(Vec3 origin, Vec3 direction, float distance, std::span<RaycastHit> hits,
                        QueryFilter filter) {
    return SphereCastAll(origin, 0.0f, direction, distance, hits, filter);
}

int Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float distance,
                           std::span<RaycastHit> hits, QueryFilter filter) {
    return Cast(Convex::Sphere(ToVector(origin), radius), direction, distance, hits, filter,
                Overlapped::Hit);
}

int Physics::CapsuleCastAll(const Capsule& capsule, Vec3 direction, float distance,
                            std::span<RaycastHit> hits, QueryFilter filter) {
    return Cast(ToConvex(capsule), direction, distance, hits, filter, Overlapped::Hit);
}

int Physics::OverlapSphere(Vec3 center, float radius, std::span<Collider*> found,
                           QueryFilter filter) {
    return Overlap(Convex::Sphere(ToVector(center), radius), found, filter);
}

int Physics::OverlapCapsule(const Capsule& capsule, std::span<Collider*> found,
                            QueryFilter filter) {
    return Overlap(ToConvex(capsule), found, filter);
}

int Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::span<Collider*> found,
                        QueryFilter filter) {
    return Overlap(Convex::Box(ToTransform({center, rotation}), ToVector(halfExtents)), found,
                   filter);
}

std::optional<Penetration> Physics::ComputePenetration(const Collider& a, const Pose& poseA,
                                                       const Collider& b, const Pose& poseB) {
    if (!AcceptFinite(IsFinitePose(poseA), a, "pose")) return std::nullopt;
    if (!AcceptFinite(IsFinitePose(poseB), b, "pose")) return std::nullopt;
    const std::optional<Gap> gap = FindOverlap(Shape::Of(a).Describe().Placed(ToTransform(poseA)),
                                               Shape::Of(b).Describe().Placed(ToTransform(poseB)));
    if (!gap) return std::nullopt;
    // An overlap is a negative gap, so a distance of -0.2 becomes a depth of 0.2.
    return Penetration{ToVec3(gap->normal), static_cast<float>(-gap->distance)};
}

void Physics::AppendTriangles(const Collider& collider, std::vector<Vec3>& corners) {
    const Geometry geometry = Shape::Of(collider).CurrentGeometry();
    // Asking with the geometry's own bounds is meant to leave no piece out.
    geometry.ForEachPiece(geometry.Bounds(), Zero,
                          [&](const Convex& piece) { AppendFaces(piece, corners); });
}

}  // namespace engine
