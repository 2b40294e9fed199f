/*
 * Names quest kinds and rejects quest definitions that could not be played.
 */
#include "player_data/progression/rules/quest.h"

#include <array>
#include <stdexcept>

namespace Tarmavion::Progression {

std::string_view NameOf(QuestKind kind) {
    // Indexed by enum value, so the order must follow the enum's; a forgotten last name would
    // compile and read as empty.
    static constexpr std::array<std::string_view, QuestKindCount> names{
        "DriveMeters", "TopSpeedKmh", "DriftCoins",   "CareerJobs",         "TaxiRides",
        "Deliveries",  "ParkingJobs", "ParkingStars", "CrushStars",         "CitySprints",
        "DragRuns",    "Jumps",       "SmashProps",   "FreeRoamChallenges", "Airdrops"};
    return names.at(static_cast<std::size_t>(kind));
}

QuestDefinition::QuestDefinition(std::string id, QuestKind kind, int target, int coins, int xp)
    : id(std::move(id)), kind(kind), target(target), reward(coins, xp) {
    // The bare `id` is the parameter, already moved from.
    if (this->id.empty()) throw std::invalid_argument("Quest needs an ID.");
    if (target <= 0) throw std::out_of_range("target");
}

}  // namespace Tarmavion::Progression
