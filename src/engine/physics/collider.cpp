/*
 * Links collider components to the physics simulation through the Shape each one owns. Enabling a
 * collider adds its shape to the run's Simulation and disabling removes it; in between, setters
 * and object changes send it notes. Each kind supplies Describe, which builds its geometry with
 * the object's scale applied but not its position or rotation. Queries about the simulated state
 * call CatchUp first, so that they take earlier changes into account.
 */
#include "engine/physics/collider.h"

#include "engine/physics/internal/simulation.h"
#include "engine/scene/per_run.h"

namespace engine {

using namespace physics;

Collider::Collider() : shape(std::make_unique<Shape>(*this)) {}

Collider::~Collider() = default;

void Collider::SetTrigger(bool value) {
    if (std::exchange(trigger, value) != value) Refresh();
}

void Collider::SetExcludedLayers(LayerMask layers) {
    if (std::exchange(excludedLayers, layers) != layers) Refresh();
}

RigidBody* Collider::AttachedBody() const {
    // Outside a simulation the shape has no body to report, so the answer is looked up in the
    // hierarchy.
    if (!shape->simulation) return Owner().GetInParents<RigidBody>();
    shape->simulation->CatchUp();
    return shape->body ? &shape->body->component : nullptr;
}

Bounds Collider::WorldBounds() const {
    if (shape->simulation) shape->simulation->CatchUp();
    if (!shape->simulation || shape->geometry.Empty()) return {Owner().Position()};
    return {ToVec3(shape->bounds.Center()), ToVec3(shape->bounds.Extents())};
}

Bounds Collider::ShapeBounds() const {
    // Describes the shape afresh instead of reading the simulation's copy, so it works for a
    // collider that is off.
    const Geometry geometry = shape->Describe().Placed(ToTransform(Owner().WorldPose()));
    if (geometry.Empty()) return {Owner().Position()};
    const Aabb bounds = geometry.Bounds();
    return {ToVec3(bounds.Center()), ToVec3(bounds.Extents())};
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    const Geometry geometry = shape->CurrentGeometry();
    // A sphere of radius 0 stands in for the point, so the distance to each convex piece comes
    // from the ordinary gap measurement.
    const Convex probe = Convex::Sphere(ToVector(point), 0);
    Gap nearest{Infinity};
    geometry.ForEachPiece(geometry.Bounds(), Zero, [&](const Convex& piece) {
        nearest = std::ranges::min(nearest, MeasureGap(probe, piece), {}, &Gap::distance);
    });
    // A distance of zero or less means the point touches or is inside a piece. The check for
    // emptiness is needed because with no pieces `nearest` keeps its infinite distance and holds
    // no measured point.
    return nearest.distance > 0 && !geometry.Empty() ? ToVec3(nearest.point) : point;
}

void Collider::Refresh() {
    // Without a simulation there is nobody to tell; the new values are read when Describe next
    // runs.
    if (shape->simulation) shape->simulation->NoteChanged(*shape);
}

void Collider::OnEnable() {
    WatchObject();
    PerRun<Simulation>().Add(*shape);
}

void Collider::OnDisable() {
    if (shape->simulation) shape->simulation->Remove(*shape);
}

void Collider::OnObjectChanged(ObjectChange) {
    if (shape->simulation) shape->simulation->NoteObjectMoved(*shape);
}

bool Collider::AcceptSize(bool finite) const {
    return AcceptFinite(finite, *this, "collider size");
}

Geometry BoxCollider::Describe(Vec3 scale) const {
    // Convex::Box takes half extents: size (2, 1, 1) at scale (3, 1, 1) gives (3, 0.5, 0.5).
    return {Convex::Box(ToTransform({center * scale}), ToVector(size * scale) / 2)};
}

Geometry SphereCollider::Describe(Vec3 scale) const {
    // Mirrored objects have negative scales, and the radius must not follow their sign: 0.5 at
    // scale (1, -3, 2) gives 1.5.
    const Vec3 stretch = glm::abs(scale);
    return {Convex::Sphere(ToVector(center * scale),
                           radius * std::max({stretch.x, stretch.y, stretch.z}))};
}

void CapsuleCollider::SetDirection(CapsuleAxis value) {
    direction = value;
    Refresh();
}

Geometry CapsuleCollider::Describe(Vec3 scale) const {
    return Geometry::Capsule(radius, height, center, static_cast<int>(direction), scale);
}

void MeshCollider::SetMesh(CollisionMeshPtr value) {
    mesh = std::move(value);
    Refresh();
}

void MeshCollider::SetConvex(bool value) {
    convex = value;
    Refresh();
}

Geometry MeshCollider::Describe(Vec3 scale) const {
    // Without a mesh the geometry is empty, and the bounds shrink to the object's position.
    if (!mesh) return {};
    return convex ? Geometry::HullOf(*mesh, scale) : Geometry::SurfaceOf(*mesh, scale);
}

}  // namespace engine
