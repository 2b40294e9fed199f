/*
 * Turns a collider and its object into geometry that the simulation can search and collide. Read
 * does the full work when settings or poses change, and keeps the result in the body's axes.
 * Follow only carries that result to the body's present pose, which is all that a moving body
 * needs in each step. Without a body those axes are the world's, so Follow gets the identity.
 */
#include "engine/physics/internal/shape.h"

#include "engine/physics/internal/body.h"
#include "engine/physics/internal/simulation.h"
#include "engine/scene/object.h"

namespace engine::physics {

namespace {

/// From the local poses alone, so that it stays the same to the last bit wherever the body goes.
Pose PoseWithin(const Object& object, const Object& top) {
    Pose pose;
    for (const Object* at = &object; at != &top; at = at->Parent()) {
        pose.position *= at->LocalScale();
        pose = at->LocalPose() * pose;
    }
    // A pose holds no scale, so the top's goes in here: a child at x = 1 under a top scaled by 2
    // is mounted at x = 2.
    pose.position *= top.WorldScale();
    return pose;
}

}  // namespace

Geometry Shape::Describe() const {
    const Geometry described = collider.Describe(collider.Owner().WorldScale());
    const Aabb extent = described.Bounds();
    const bool finite = IsFinite(ToVec3(extent.min)) && IsFinite(ToVec3(extent.max));
    // Empty geometry makes IsTangible false, which keeps the shape out of the tree.
    return collider.AcceptSize(finite) ? described : Geometry{};
}

Geometry Shape::CurrentGeometry() const {
    if (!simulation) return Describe().Placed(ToTransform(collider.Owner().WorldPose()));
    simulation->CatchUp();
    return geometry;
}

void Shape::Read() {
    const Object& object = collider.Owner();
    layer = object.Layer();
    trigger = collider.IsTrigger();
    excluded = collider.ExcludedLayers() | (body ? body->excluded : 0);
    mount = ToTransform(body ? PoseWithin(object, body->Owner()) : object.WorldPose());
    mounted = Describe().Placed(mount);
    supports.Clear();
    Follow(body ? body->Placement() : Transform::getIdentity());
}

void Shape::Follow(const Transform& bodyPose) {
    geometry = mounted.Placed(bodyPose);
    bounds = geometry.Bounds();
}

bool Shape::IsDynamic() const {
    return body && !body->kinematic;
}

bool Shape::IsTangible() const {
    return !geometry.Empty() && (!body || body->detectsCollisions);
}

}  // namespace engine::physics
