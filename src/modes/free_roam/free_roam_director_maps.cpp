// How the director fills the maps' icons and the screen markers.

#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "modes/free_roam/free_roam_airdrop.h"
#include "modes/free_roam/free_roam_challenge.h"
#include "modes/free_roam/free_roam_director.h"
#include "modes/free_roam/free_roam_landmark.h"
#include "modes/free_roam/free_roam_navigation.h"

namespace Tarmavion::FreeRoam {

using namespace engine;

namespace {

// Measures on the ground plane and ignores height, so a challenge on a bridge overhead counts as
// near.
float FlatDistance(Vec3 a, Vec3 b) {
    return Distance(Vec2{a.x, a.z}, Vec2{b.x, b.z});
}

}  // namespace

void FreeRoamDirector::PlaceMapIcons() {
    FreeRoamNavigation* maps = navigation.Get();
    const int count = static_cast<int>(challenges.size());
    for (int i = 0; i < count; ++i) {
        const FreeRoamChallenge* challenge = challenges[i].Get();
        if (maps && challenge)
            maps->SetMapIcon(i, challengesAvailable, challenge->StartPosition(),
                             KindIndex(KindOf(challenge->kind)));
    }
    // Slots follow the order challenges, supply drop, landmarks. Five challenges take 0 to 4, the
    // drop 5 and the landmarks start at 6. An empty reference keeps its number, and both values
    // are set even without maps.
    airdropMapSlot = count;
    landmarkMapSlot = count + 1;
    if (!maps) return;
    for (std::size_t i = 0; i < landmarks.size(); ++i) {
        const FreeRoamLandmark* landmark = landmarks[i].Get();
        if (landmark)
            maps->SetMapIcon(landmarkMapSlot + static_cast<int>(i),
                             !Discovered(static_cast<int>(i)), landmark->Owner().Position(),
                             LandmarkKind);
    }
}

void FreeRoamDirector::ShowAirdropIcon() {
    const FreeRoamAirdrop* crate = airdrop.Get();
    if (FreeRoamNavigation* maps = navigation.Get())
        maps->SetMapIcon(airdropMapSlot, crate && crate->Active(),
                         crate ? crate->Target() : Vec3(0.0f), AirdropKind);
}

void FreeRoamDirector::UpdateIdleMarkers() {
    FreeRoamNavigation* maps = navigation.Get();
    if (!maps || maps->MarkerCapacity() == 0) return;
    const FreeRoamAirdrop* crate = airdrop.Get();
    // An open panel wants the view to itself.
    const bool open = PanelOpen();
    int first = 0;
    // An active crate takes slot 0 and pushes the challenges back by one. With a panel open, first
    // stays 0, so the loop below clears the crate's marker too.
    if (crate && crate->Active() && !open) {
        maps->SetMarker(0, true, crate->Target(), AirdropKind);
        first = 1;
    }
    if (first >= maps->MarkerCapacity()) return;
    int chosen = 0;
    const Object* transform = carTransform.Get();
    if (challengesAvailable && transform && !open && CareerAllows()) {
        // The limit of 4 is the size of the nearest arrays, which ChooseNearestChallenges fills
        // without checking their bounds.
        const int capacity = std::min(maps->MarkerCapacity() - first, 4);
        chosen = ChooseNearestChallenges(transform->Position(), capacity);
    }
    // Slots beyond the chosen challenges are switched off explicitly, or markers from an earlier
    // step would remain.
    for (int slot = first; slot < maps->MarkerCapacity(); ++slot) {
        const int pick = slot - first;
        if (pick < chosen) {
            maps->SetMarker(slot, true, nearest[pick]->StartPosition(),
                            KindIndex(KindOf(nearest[pick]->kind)));
        } else {
            maps->SetMarker(slot, false, Vec3(0.0f), -1);
        }
    }
}

// Keeps the closest challenges sorted in nearest and nearestDistances and returns how many entries
// are valid; anything after them is left from earlier calls. With capacity 2 and distances 300,
// 100, 200, the list becomes 300, then 100 and 300, then 200 replaces 300.
int FreeRoamDirector::ChooseNearestChallenges(Vec3 position, int capacity) {
    int chosen = 0;
    for (const Ref<FreeRoamChallenge>& ref : challenges) {
        FreeRoamChallenge* challenge = ref.Get();
        if (!challenge || capacity <= 0) continue;
        const float distance = FlatDistance(position, challenge->StartPosition());
        // A challenge whose beacon the car is already in needs no marker to guide it there.
        if (distance > MarkerRange || challenge->BeaconContains(position)) continue;
        int at = chosen;
        if (chosen < capacity) {
            ++chosen;
        } else if (distance < nearestDistances[capacity - 1]) {
            at = capacity - 1;
        } else {
            continue;
        }
        nearest[at] = challenge;
        nearestDistances[at] = distance;
        // Moves the new entry forward past larger distances, swapping both arrays together so they
        // stay matched. Equal distances are not swapped, so the earlier challenge keeps its place.
        for (; at > 0 && nearestDistances[at - 1] > nearestDistances[at]; --at) {
            std::swap(nearest[at - 1], nearest[at]);
            std::swap(nearestDistances[at - 1], nearestDistances[at]);
        }
    }
    return chosen;
}

}  // namespace Tarmavion::FreeRoam
