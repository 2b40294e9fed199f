/*
 * Keeps a target's colliders as triggers until the car's first hit, then hands its parts to
 * physics. RegisterColliders works on the lists that CollectPhysicsParts can fill, and maps each
 * collider back to its target. Impact releases the parts and passes the hit on to the subclass
 * through OnImpact.
 */
#include "modes/crush/crush_target.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "modes/crush/crush_layer.h"

using namespace engine;

namespace Tarmavion {

namespace {

Vec3 Horizontal(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

void CrushTarget::CollectPhysicsParts() {
    bodies.clear();
    impactColliders.clear();
    for (RigidBody* body : Owner().GetAllInChildren<RigidBody>(Inactive::Include)) {
        bodies.emplace_back(body);
    }
    for (Collider* collider : Owner().GetAllInChildren<Collider>(Inactive::Include)) {
        impactColliders.emplace_back(collider);
    }
}

void CrushTarget::RegisterColliders(CrushTargetMap& targets) {
    const int layer = Layers::Named(CrushLayerName);
    // Starts from zero so that registering again does not count the same bodies twice.
    totalMass = 0.0f;
    for (const Ref<RigidBody>& body : bodies) {
        if (!body) continue;
        totalMass += body->Mass();
        if (layer >= 0) body->Owner().SetLayer(layer);
    }
    for (const Ref<Collider>& collider : impactColliders) {
        if (!collider) continue;
        if (layer >= 0) collider->Owner().SetLayer(layer);
        collider->SetTrigger(true);
        targets[collider.Get()] = this;
    }
}

bool CrushTarget::Impact(Collider& collider, const RigidBody& vehicle) {
    if (released) return false;
    const Vec3 center = vehicle.WorldCenterOfMass();
    const Vec3 point = collider.ClosestPoint(center);
    const Vec3 velocity = Horizontal(vehicle.Velocity());
    const float speed = Length(velocity);
    Vec3 direction;
    // A nearly still car has no dependable direction of travel, so the push points from the car to
    // the part instead, or is zero when their centres coincide horizontally.
    if (speed > 0.05f) {
        direction = velocity / speed;
    } else {
        const Vec3 toward = Horizontal(collider.WorldBounds().center - center);
        const float length = Length(toward);
        direction = length < 1e-5f ? Vec3(0.0f) : toward / length;
    }

    // Later touches of any part now return false. The bodies are freed before OnImpact so that the
    // subclass's pushes act on parts that can move.
    released = true;
    for (const Ref<RigidBody>& body : bodies) {
        if (body) body->SetKinematic(false);
    }
    for (const Ref<Collider>& part : impactColliders) {
        if (part) part->SetTrigger(false);
    }
    OnImpact(collider.AttachedBody(), point, direction, speed, vehicle.PointVelocity(point));
    return true;
}

}  // namespace Tarmavion
