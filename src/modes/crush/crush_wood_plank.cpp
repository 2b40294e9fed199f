/*
 * Breaks a plank's joint when a hit is fast enough and near its middle, then drives the halves
 * apart.
 */
#include "modes/crush/crush_wood_plank.h"

#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"

using namespace engine;

namespace Tarmavion {

void CrushWoodPlank::TrySplit(Vec3 point, Vec3 direction, float speed) {
    if (!connection || !firstHalf || !secondHalf || speed < splitSpeed) return;
    const Vec3 middle = (firstHalf->WorldCenterOfMass() + secondHalf->WorldCenterOfMass()) * 0.5f;
    if (Distance(middle, point) > impactRadius) return;

    // Clearing the reference makes later calls return at the first check, so a plank splits only
    // once.
    connection->Destroy();
    connection = nullptr;
    // The halves part sideways to the hit, the second one also lifting and tumbling.
    const Vec3 across = glm::cross(Axis::Up, direction);
    // For a hit along +Z, `across` is +X and the halves leave along -X and +X.
    firstHalf->AddForce(-across * 0.65f, ForceMode::VelocityChange);
    secondHalf->AddForce(across * 0.65f + Axis::Up * 0.45f, ForceMode::VelocityChange);
    secondHalf->SetAngularVelocity(secondHalf->AngularVelocity() + across * 2.0f);
}

}  // namespace Tarmavion
