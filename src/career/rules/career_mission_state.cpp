/*
 * Moves a cursor through one mission's steps and mirrors the current step's id into the record, so
 * that a saved career can find its place again. Begin sets the cursor, Complete advances it by one
 * when the reported kind and place match, and both go through SyncStep.
 */
#include "career/rules/career_mission_state.h"

#include <algorithm>
#include <stdexcept>

namespace Tarmavion::Career {

CareerMissionState::CareerMissionState(CareerProgress* progress) : progress(progress) {
    if (!progress) throw std::invalid_argument("progress");
}

const CareerStep* CareerMissionState::Current() const {
    if (!mission || index < 0 || index >= static_cast<int>(mission->steps.size())) return nullptr;
    return &mission->steps[index];
}

void CareerMissionState::Begin(CareerMissionPtr next, bool resume) {
    std::string error;
    if (!next || !next->Validate(error)) throw std::invalid_argument("Invalid mission.");
    // Must be worked out before missionId is overwritten below. A finished mission leaves an empty
    // stepId, which matches no step, so resuming it starts at the first.
    const int start =
        resume && progress->missionId == next->id ? next->IndexOf(progress->stepId) : -1;
    mission = std::move(next);
    index = std::max(start, 0);
    progress->missionId = mission->id;
    SyncStep();
    // A step that was resumed keeps its place in the conversation.
    if (start == -1) progress->dialogueNode.clear();
}

bool CareerMissionState::Complete(CareerStepKind kind, std::string_view target) {
    const CareerStep* step = Current();
    if (progress->suspended || !step || step->kind != kind) return false;
    const std::string& resolved = ResolveTarget(step->target);
    // An alias not yet filled in the record refuses completion, while a step with no target
    // accepts whatever place is reported.
    if (!step->target.empty() && resolved.empty()) return false;
    if (!resolved.empty() && resolved != target) return false;
    ++index;
    SyncStep();
    progress->dialogueNode.clear();
    return true;
}

const std::string& CareerMissionState::ResolveTarget(const std::string& target) const {
    if (target == CareerTargets::Delivery) return progress->deliveryId;
    if (target == CareerTargets::TaxiPickup) return progress->taxiPickupId;
    if (target == CareerTargets::TaxiDropoff) return progress->taxiDropoffId;
    return target;
}

void CareerMissionState::SyncStep() {
    const CareerStep* step = Current();
    progress->stepId = step ? step->id : std::string();
}

}  // namespace Tarmavion::Career
