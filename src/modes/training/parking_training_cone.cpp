/*
 * Turns collisions into reports to the training mode, from the cone's side and from the car's.
 * Both components stay idle until Bind supplies the mode. A cone counts once until ResetCone
 * clears it, while the car's sensor filters by kind, speed, direction and time and leaves cones to
 * their own count.
 */
#include "modes/training/parking_training_cone.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "modes/training/parking_training_mode.h"

namespace Tarmavion {

void ParkingTrainingCone::Bind(ParkingTrainingMode& mode) {
    owner = &mode;
    body = Owner().Get<engine::RigidBody>();
    startPosition = Owner().Position();
    startRotation = Owner().Rotation();
}

void ParkingTrainingCone::ResetCone() {
    counted = false;
    Owner().SetWorldPose({startPosition, startRotation});
    if (!body) return;
    body->SetPosition(startPosition);
    body->SetRotation(startRotation);
    if (!body->IsKinematic()) {
        body->SetVelocity(engine::Vec3(0.0f));
        body->SetAngularVelocity(engine::Vec3(0.0f));
    }
    body->Sleep();
}

void ParkingTrainingCone::OnCollisionEnter(const engine::Collision& collision) {
    if (counted || !owner) return;
    // A knock the mode turns down leaves the cone ready to count a later one.
    if (owner->RegisterConeHit(collision.body)) counted = true;
}

void ParkingImpactSensor::Bind(ParkingTrainingMode& bound, engine::RigidBody& own) {
    mode = &bound;
    body = own;
}

void ParkingImpactSensor::OnCollisionEnter(const engine::Collision& collision) {
    const engine::Collider* other = collision.collider;
    if (!mode || !body || !other || other->IsTrigger()) return;
    if (other->AttachedBody() == body.Get()) return;
    if (glm::dot(collision.relativeVelocity, collision.relativeVelocity) <
        MinImpactSpeed * MinImpactSpeed)
        return;
    if (other->Owner().GetInParents<ParkingTrainingCone>()) return;  // cones count themselves
    bool sideways = false;
    for (const engine::ContactPoint& contact : collision.contacts) {
        // For a unit normal, 0.65 lies about 49 degrees from vertical; one steeper contact is
        // enough to tell a knock from ground underneath.
        if (contact.normal.y < MaxUpwardNormal) {
            sideways = true;
            break;
        }
    }
    if (!sideways) return;
    const double now = engine::Time::Now();
    // Ignored knocks do not update lastImpact, so continued bumping cannot prolong the wait.
    if (now - lastImpact < AnyObjectCooldown) return;
    if (other == lastCollider && now - lastImpact < SameObjectCooldown) return;
    lastCollider = other;
    lastImpact = now;
    mode->RegisterImpact();
}

}  // namespace Tarmavion
