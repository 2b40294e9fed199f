/*
 * Chooses quests by hashing the schedule's id, the slot and the period, so no choice has to be
 * stored. The constructor refuses empty slots, which `Pick` relies on when it takes a remainder by
 * the slot's size.
 */
#include "player_data/progression/rules/quest_schedule.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>

#include "engine/core/text.h"

namespace Tarmavion::Progression {
namespace {

/// Scatters neighbouring slots and periods, so that one day's quests say nothing of the next's.
std::uint32_t Mix(std::uint32_t seed, std::uint32_t slot, std::uint32_t period) {
    // The products wrap as unsigned numbers do, and a negative period converts just as
    // predictably. Adding 1 keeps slot 0 from multiplying to nothing.
    std::uint32_t hash = seed ^ (slot + 1) * 0x85EBCA77u ^ period * 0x9E3779B1u;
    hash = (hash ^ hash >> 16) * 0x7FEB352Du;
    hash = (hash ^ hash >> 15) * 0x846CA68Bu;
    return hash ^ hash >> 16;
}

}  // namespace

QuestSchedule::QuestSchedule(std::string id, QuestReward bonus, std::vector<Slot> slots)
    : id(std::move(id)), bonus(bonus), slots(std::move(slots)) {
    if (this->id.empty()) throw std::invalid_argument("Schedule needs an ID.");
    if (this->slots.empty()) throw std::invalid_argument("Schedule needs slots.");
    if (std::ranges::any_of(this->slots, &Slot::empty)) {
        throw std::invalid_argument("Every slot needs at least one quest.");
    }
}

const QuestDefinition* QuestSchedule::Pick(int slot, int period,
                                           const QuestAvailability& available) const {
    const Slot& candidates = slots.at(slot);
    const std::uint32_t hash = Mix(StableHash(id), slot, period);
    const QuestDefinition& first = candidates[hash % candidates.size()];
    // Availability matters only when this pick is refused, so unlocking or losing other kinds
    // leaves it alone.
    if (!available || available(first.kind)) return &first;

    auto accepted = candidates | std::views::filter([&](const QuestDefinition& quest) {
                        return available(quest.kind);
                    });
    const auto count = std::ranges::distance(accepted);
    // With a hash of 17, five candidates give index 2. If that one is refused and three are
    // accepted, 17 % 3 = 2 takes the third of those.
    return count == 0 ? nullptr : &*std::ranges::next(accepted.begin(), hash % count);
}

std::uint32_t QuestSchedule::StableHash(std::string_view text) {
    std::uint32_t hash = 0x811C9DC5u;
    // Boards store these hashes and `Pick` is seeded by them, so another result here would reset
    // progress and change the quests on offer.
    for (const char16_t unit : engine::ToUtf16(text)) hash = (hash ^ unit) * 0x01000193u;
    return hash;
}

}  // namespace Tarmavion::Progression
