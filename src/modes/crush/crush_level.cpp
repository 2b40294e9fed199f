/*
 * Runs the objectives of one destruction course. Creation maps the colliders of structures and
 * mannequins to their targets and sums the structures' weights, and impacts are then resolved
 * through that map. The car's movement in a step is tested against the finish, ramps and rings,
 * while Measure polls the structures and mannequins for the figures that PerformanceRating turns
 * into stars.
 */
#include "modes/crush/crush_level.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "modes/crush/crush_air_ring.h"
#include "modes/crush/crush_boost_ramp.h"
#include "modes/crush/crush_breakable.h"
#include "modes/crush/crush_ragdoll.h"
#include "modes/crush/rules/crush_scoring.h"

using namespace engine;

namespace Tarmavion {

Pose CrushLevel::Spawn() const {
    // Without a spawn marker the car starts at the level's own pose.
    return spawn ? spawn->WorldPose() : Owner().WorldPose();
}

void CrushLevel::OnCreate() {
    hasFinish = static_cast<bool>(finishLine);
    // The plane is taken once, so moving the marker later does not move the finish.
    if (hasFinish) finishPlane = finishLine->WorldPose();
    for (const Ref<CrushBreakable>& structure : structures) {
        if (!structure) continue;
        structure->RegisterColliders(targets);
        // This sum is the whole against which Measure later takes its percentage.
        totalDestructionWeight += structure->DestructionWeight();
    }
    for (const Ref<CrushRagdoll>& mannequin : mannequins) {
        if (mannequin) mannequin->RegisterColliders(targets);
    }
}

CrushTarget* CrushLevel::FindTarget(const Collider* collider) const {
    if (!collider) return nullptr;
    const auto found = targets.find(collider);
    return found == targets.end() ? nullptr : found->second;
}

float CrushLevel::HandleImpact(Collider& other, const RigidBody& vehicle) {
    CrushTarget* target = FindTarget(&other);
    // Zero covers both a collider that belongs to no target and a target that did not accept the
    // hit.
    return target && target->Impact(other, vehicle) ? target->TotalMass() : 0.0f;
}

void CrushLevel::TrackFinish(Vec3 from, Vec3 to, double now) {
    // Infinity stands for not yet crossed, so the first valid time is kept.
    if (!hasFinish || !std::isinf(finishCrossedAt)) return;
    const std::optional<Vec2> point = CrushScoring::TryCrossForward(finishPlane, from, to);
    // With a width of 10 the crossing counts up to 5 m to either side of the marker. One further
    // out is ignored, and a later one can still count.
    if (point && std::abs(point->x) <= finishWidth / 2) finishCrossedAt = now;
}

bool CrushLevel::TrackStunts(RigidBody& vehicle, Vec3 from, Vec3 to) {
    bool launched = false;
    for (const Ref<CrushBoostRamp>& ramp : boostRamps) {
        // The loop goes on after a launch, so the remaining ramps and the rings also see this
        // step.
        if (ramp && ramp->TryLaunch(vehicle, from, to)) launched = true;
    }
    for (const Ref<CrushAirRing>& ring : airRings) {
        if (ring && ring->TryClear(from, to)) ++ringsCleared;
    }
    return launched;
}

void CrushLevel::Measure(int& destruction, int& mannequinsDown) {
    double sum = 0.0;
    for (const Ref<CrushBreakable>& structure : structures) {
        if (structure) sum += structure->MeasureDestruction();
    }
    destruction = CrushScoring::DestructionPercent(sum, totalDestructionWeight);
    mannequinsDown = 0;
    for (const Ref<CrushRagdoll>& mannequin : mannequins) {
        if (mannequin && mannequin->IsKnockedDown()) ++mannequinsDown;
    }
}

int CrushLevel::PerformanceRating(int destruction, int mannequinsDown) const {
    const CrushScoring::LevelTally tally{
        .totalWeight = totalDestructionWeight,
        .destruction = destruction,
        .mannequins = MannequinCount(),
        .mannequinsDown = mannequinsDown,
        .rings = RingCount(),
        .ringsCleared = ringsCleared,
    };
    return CrushScoring::Stars(CrushScoring::Score(tally));
}

}  // namespace Tarmavion
