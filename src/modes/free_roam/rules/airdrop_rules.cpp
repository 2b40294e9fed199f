/*
 * Works out what a supply crate pays, where it lands, how high it hangs while falling and whether
 * a car can take it. Randomness and elapsed time come in as arguments, so equal inputs give equal
 * results.
 */
#include "modes/free_roam/rules/airdrop_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tarmavion::FreeRoam {

AirdropReward AirdropRules::Roll(int roll) {
    const int r = std::clamp(roll, 0, 99);
    if (r < 50) return {.Coins = 750, .Xp = 25};
    if (r < 88) return {.Coins = 250, .Xp = 100};
    return {.Coins = 2500, .Xp = 150, .Rare = true};
}

int AirdropRules::PickSpot(const std::vector<float>& distances, int roll) {
    const auto inBand = [](float d) { return d >= MinDistance && d <= MaxDistance; };
    const auto count = std::count_if(distances.begin(), distances.end(), inBand);
    // The roll picks the k-th spot within the band: distances {100, 200, 500, 300} with roll 3
    // leave k = 1, which gives index 3.
    if (count > 0) {
        // In 64 bits, so that the lowest roll still has an absolute value.
        std::int64_t k = std::abs(std::int64_t{roll}) % count;
        for (int i = 0; i < static_cast<int>(distances.size()); ++i)
            if (inBand(distances[i]) && k-- == 0) return i;
    }
    // With the band empty, spots beyond MaxDistance count too, and a tie keeps the lower index.
    int nearest = -1;
    for (int i = 0; i < static_cast<int>(distances.size()); ++i)
        if (distances[i] >= MinDistance / 2 && (nearest < 0 || distances[i] < distances[nearest]))
            nearest = i;
    return nearest;
}

float AirdropRules::FallHeight(float startHeight, float elapsed) {
    // The clamp holds the crate on the ground once the fall is over. From 90 m it hangs at 22.5 m
    // after 4.5 s.
    const float t = std::clamp(elapsed / static_cast<float>(FallSeconds), 0.0f, 1.0f);
    return startHeight * (1.0f - t) * (1.0f - t);
}

bool AirdropRules::InReach(engine::Vec3 target, float crateHeight, engine::Vec3 position) {
    if (crateHeight > 2.5f || std::abs(position.y - target.y) >= 4.0f) return false;
    const float dx = position.x - target.x, dz = position.z - target.z;
    return dx * dx + dz * dz <= PickupRadius * PickupRadius;
}

}  // namespace Tarmavion::FreeRoam
