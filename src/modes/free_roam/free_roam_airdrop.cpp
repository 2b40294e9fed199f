/*
 * Runs one crate at a time from a single clock, elapsed. Drop picks a spot and resets that clock,
 * OnFrame advances it and places the crate at the height it implies, and Hide ends the cycle. The
 * component is enabled by Drop and disabled by Hide.
 */
#include "modes/free_roam/free_roam_airdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace Tarmavion::FreeRoam {

using namespace engine;

bool FreeRoamAirdrop::Drop(Vec3 player, int roll) {
    if (distances.size() != spots.size()) distances.assign(spots.size(), 0.0f);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const float dx = spots[i].x - player.x, dz = spots[i].z - player.z;
        distances[i] = std::sqrt(dx * dx + dz * dz);
    }
    const int spot = AirdropRules::PickSpot(distances, roll);
    // Leaves before the state below is touched, so a crate already out stays as it is.
    if (spot < 0) return false;
    elapsed = 0.0f;
    target = spots[spot];
    active = true;
    // The product is taken in double, so a large roll cannot overflow an int. Roll 10 gives 370,
    // which wraps to 10 degrees.
    turn = static_cast<float>(std::fmod(static_cast<double>(roll) * 37.0, 360.0));
    // Place reads target, elapsed and turn, so it must follow all three.
    Place();
    Owner().SetActive(true);
    if (Object* chute = parachute.Get()) chute->SetActive(true);
    if (Object* mark = beacon.Get()) {
        mark->SetPosition(target);
        mark->SetActive(true);
    }
    SetEnabled(true);
    return true;
}

float FreeRoamAirdrop::Height() const {
    return AirdropRules::FallHeight(std::max(dropHeight, 10.0f), elapsed);
}

bool FreeRoamAirdrop::InReach(Vec3 position) const {
    return active && AirdropRules::InReach(target, Height(), position);
}

void FreeRoamAirdrop::Hide() {
    active = false;
    SetEnabled(false);
    if (Object* chute = parachute.Get()) chute->SetActive(false);
    if (Object* mark = beacon.Get()) mark->SetActive(false);
    Owner().SetActive(false);
}

void FreeRoamAirdrop::Place() {
    if (Object* box = crate.Get()) {
        box->SetWorldPose({target + Axis::Up * Height(), AngleAxis(turn, Axis::Up)});
    }
}

void FreeRoamAirdrop::OnFrame() {
    if (!active) return;
    // Sampled before the clock moves, so the parachute is hidden once, on the frame that crosses
    // the landing time.
    const bool wasFalling = elapsed < AirdropRules::FallSeconds;
    elapsed += Time::Delta();
    Place();
    if (wasFalling && elapsed >= AirdropRules::FallSeconds) {
        if (Object* chute = parachute.Get()) chute->SetActive(false);
    }
    if (elapsed >= AirdropRules::FallSeconds + AirdropRules::LifetimeSeconds) Hide();
}

}  // namespace Tarmavion::FreeRoam
