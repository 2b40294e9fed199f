/*
 * Throws a mannequin when the car strikes it and judges whether it is down, using the torso height
 * taken at creation as the standing reference.
 */
#include "modes/crush/crush_ragdoll.h"

#include "engine/physics/rigid_body.h"
#include "modes/crush/rules/crush_scoring.h"

using namespace engine;

namespace Tarmavion {

bool CrushRagdoll::IsKnockedDown() {
    if (knockedDown || !Released() || !torso) return knockedDown;
    const Vec3 up = torso->Rotation() * Axis::Up;
    knockedDown = CrushScoring::IsKnockedDown(up, torso->Position().y, standingHeight);
    return knockedDown;
}

void CrushRagdoll::OnCreate() {
    standingHeight = torso ? torso->Position().y : 0.0f;
}

void CrushRagdoll::OnImpact(RigidBody* struck, Vec3 point, Vec3 direction, float speed,
                            Vec3 /*vehicleVelocity*/) {
    // Half the car's speed within 1.8 to 10: a hit at 12 gives 6, one at 2 gives 1.8.
    const float push = Clamp(speed * 0.5f, 1.8f, 10.0f);
    const Vec3 throwAway = (direction + Axis::Up * 0.18f) * push;
    for (const Ref<RigidBody>& body : bodies) {
        if (body) body->AddForce(throwAway * 0.55f, ForceMode::VelocityChange);
    }
    // The struck part gets this on top of the shared push; applied at the point of contact, it can
    // also set the part spinning.
    if (struck) struck->AddForceAtPosition(throwAway, point, ForceMode::VelocityChange);
}

}  // namespace Tarmavion
