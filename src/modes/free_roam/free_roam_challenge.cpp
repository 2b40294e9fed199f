/*
 * Answers questions about one city challenge, such as whether a position lies in its start beacon
 * or a checkpoint was reached, and switches its beacon and markers on or off. The distance tests
 * go to ChallengeRules with a lower bound on the configured radius. No progress is kept here: the
 * caller passes in the next checkpoint and whether an attempt is running.
 */
#include "modes/free_roam/free_roam_challenge.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "modes/free_roam/free_roam_smashable.h"

namespace Tarmavion::FreeRoam {

using namespace engine;

namespace {

void Show(Object* object, bool visible) {
    if (object && object->ActiveSelf() != visible) object->SetActive(visible);
}

}  // namespace

Vec3 FreeRoamChallenge::StartPosition() const {
    const Object* pose = start.Get();
    return pose ? pose->Position() : Owner().Position();
}

bool FreeRoamChallenge::BeaconContains(Vec3 position) const {
    return ChallengeRules::BeaconContains(StartPosition(), std::max(beaconRadius, 2.0f), position);
}

bool FreeRoamChallenge::Reached(int index, Vec3 from, Vec3 to) const {
    if (index < 0 || index >= CheckpointCount() || !checkpoints[index]) return false;
    return ChallengeRules::Reached(checkpoints[index]->Position(), std::max(checkpointRadius, 3.0f),
                                   from, to);
}

void FreeRoamChallenge::SetBeaconVisible(bool visible) {
    Show(beacon.Get(), visible);
}

void FreeRoamChallenge::ShowNextCheckpoint(int next) {
    for (int i = 0; i < static_cast<int>(checkpointMarkers.size()); ++i) {
        // The test for a negative index matters because a trial also wants next + 1: with next =
        // -1 that would be 0, and the first marker would stay lit.
        const bool wanted =
            next >= 0 && (i == next || (kind == ChallengeKind::Trial && i == next + 1));
        Show(checkpointMarkers[i].Get(), wanted);
    }
}

void FreeRoamChallenge::ResetTargets() {
    for (const Ref<FreeRoamSmashable>& target : targets)
        if (FreeRoamSmashable* prop = target.Get()) prop->Restore();
}

bool FreeRoamChallenge::IsTarget(const FreeRoamSmashable& smashable) const {
    return std::any_of(targets.begin(), targets.end(),
                       [&](const Ref<FreeRoamSmashable>& target) { return target == &smashable; });
}

void FreeRoamChallenge::RefreshTargetMarkers(bool running) {
    // Only the common length is walked, so a shorter list is harmless. Targets sharing a marker
    // must be neighbours, since an entry is compared just with the one before it.
    const std::size_t count = std::min(targets.size(), targetMarkers.size());
    for (std::size_t i = 0; i < count; ++i) {
        // A stack's shared marker follows its first target.
        if (i > 0 && targetMarkers[i] == targetMarkers[i - 1]) continue;
        const FreeRoamSmashable* target = targets[i].Get();
        Show(targetMarkers[i].Get(), running && target && !target->IsSmashed());
    }
}

}  // namespace Tarmavion::FreeRoam
