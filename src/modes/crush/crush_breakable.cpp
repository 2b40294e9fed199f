/*
 * Scatters a structure of loose parts when it is hit and scores how much of it was moved. Creation
 * stores one pose per body, an impact plays the effect, offers the hit to the planks and pushes
 * the bodies, and measuring compares present poses with the stored ones. The displaced count only
 * grows until the next creation.
 */
#include "modes/crush/crush_breakable.h"

#include "engine/physics/rigid_body.h"
#include "modes/crush/crush_destruction_effect.h"
#include "modes/crush/crush_surface_variation.h"
#include "modes/crush/crush_wood_plank.h"
#include "modes/crush/rules/crush_scoring.h"

using namespace engine;

namespace Tarmavion {

int CrushBreakable::DestructionWeight() const {
    return destructionWeight > 0 ? destructionWeight : PieceCount();
}

float CrushBreakable::MeasureDestruction() {
    if (bodies.empty()) return 0.0f;
    CountDisplacedPieces();
    return CrushScoring::MeasureStructure(displaced, PieceCount(), DestructionWeight());
}

void CrushBreakable::OnCreate() {
    originalPoses.clear();
    for (const Ref<RigidBody>& body : bodies) {
        // A missing body still gets a default pose, so that index i means the same part in all
        // three lists.
        originalPoses.push_back(body ? Pose{body->Position(), body->Rotation()} : Pose{});
    }
    counted.assign(bodies.size(), false);
    displaced = 0;
    CrushSurfaceVariation::Apply(Owner());
}

void CrushBreakable::CountDisplacedPieces() {
    // Parts added after creation have no setup pose to be measured against.
    if (!Released() || displaced >= PieceCount() || counted.size() != bodies.size()) return;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const RigidBody* body = bodies[i].Get();
        if (counted[i] || !body) continue;
        if (!CrushScoring::IsDisplaced(originalPoses[i], {body->Position(), body->Rotation()})) {
            continue;
        }
        // A part is counted once and stays counted, even if it later rolls back to where it stood.
        counted[i] = true;
        ++displaced;
    }
}

void CrushBreakable::OnImpact(RigidBody* struck, Vec3 point, Vec3 direction, float speed,
                              Vec3 vehicleVelocity) {
    if (destructionEffect) destructionEffect->Play(point, direction, speed, vehicleVelocity);
    for (const Ref<CrushWoodPlank>& plank : woodPlanks) {
        if (plank) plank->TrySplit(point, direction, speed);
    }
    // Near parts fly, far ones only shift; the struck one also spins about the hit.
    const float push = Clamp(speed * 0.6f, 1.4f, 10.0f);
    for (const Ref<RigidBody>& ref : bodies) {
        RigidBody* body = ref.Get();
        if (!body) continue;
        body->SetContinuous(true);
        const Vec3 center = body->WorldCenterOfMass();
        // The 1 added to the distance keeps the division finite at the hit itself. At 10 m/s the
        // push is 6, so a part centred on the hit gets the factor 6 and one 2 m away gets 2.
        const Vec3 change =
            (direction + Axis::Up * 0.12f) * push / (Distance(center, point) + 1.0f);
        if (body == struck) {
            body->AddForceAtPosition(change, point, ForceMode::VelocityChange);
        } else {
            body->AddForce(change, ForceMode::VelocityChange);
        }
    }
}

}  // namespace Tarmavion
