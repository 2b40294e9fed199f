/*
 * Keeps quest progress and claims in a shared map of integers, under keys made of the schedule's
 * id and the slot number. `Sync` has to come first, as it settles the period and fills the active
 * list that quest indexes refer to. `Report` then raises the counters, and the claim methods set
 * flags that block a second claim.
 */
#include "player_data/progression/rules/quest_board.h"

#include <algorithm>

namespace Tarmavion::Progression {

QuestBoard::QuestBoard(const QuestSchedule& schedule, Store& store, QuestAvailability available)
    : schedule(schedule), store(store), available(std::move(available)) {
    const std::string prefix = "quests." + schedule.id + ".";
    periodKey = prefix + "period";
    bonusKey = prefix + "bonus.claimed";
    for (std::size_t slot = 0; slot < schedule.slots.size(); ++slot) {
        // Slot 0 of a schedule called "daily" gets "quests.daily.s0.progress" and its two
        // siblings.
        const std::string name = prefix + "s" + std::to_string(slot);
        slotKeys.push_back({name + ".id", name + ".progress", name + ".claimed"});
    }
    period = Stored(periodKey, NeverSynchronised);
}

int QuestBoard::Progress(int index) const {
    // The stored hash covers only the quest's id, so a target can shrink under saved progress: 50
    // stored against a target of 30 reads as 30, which is complete.
    return std::clamp(Stored(KeysOf(index).progress), 0, Item(index).target);
}

int QuestBoard::CompletedCount() const {
    int count = 0;
    for (int i = 0; i < Count(); ++i) count += IsComplete(i);
    return count;
}

bool QuestBoard::BonusReady() const {
    // Without the `Count() > 0` test, an empty board would have its bonus ready, since 0 of 0 are
    // complete.
    return !BonusClaimed() && Count() > 0 && CompletedCount() == Count();
}

int QuestBoard::ClaimableCount() const {
    int count = BonusReady();
    for (int i = 0; i < Count(); ++i) count += IsComplete(i) && !IsClaimed(i);
    return count;
}

bool QuestBoard::Sync(int now) {
    const bool began = period == NeverSynchronised || period < now;
    if (began) BeginPeriod(now);
    // Runs even when no period began, because a newly built board has no active quests and the
    // available kinds may have changed.
    PickQuests();
    return began;
}

bool QuestBoard::Report(QuestKind kind, int amount, std::vector<int>* completed) {
    if (amount <= 0) return false;

    bool changed = false;
    for (int i = 0; i < Count(); ++i) {
        const QuestDefinition& quest = Item(i);
        if (quest.kind != kind || IsClaimed(i)) continue;

        const int before = Progress(i);
        // For a best amount, the gain is only what exceeds the old best: 80 stored, 120 reported
        // and a target of 100 give min(40, 20) = 20. A summed kind at 80 that reports 15 gains 15.
        const int gain =
            std::min(quest.TracksBest() ? amount - before : amount, quest.target - before);
        if (gain <= 0) continue;

        store[KeysOf(i).progress] = before + gain;
        changed = true;
        // A complete quest has no gain left and is skipped above, so its index is appended only by
        // the report that reaches the target.
        if (completed && IsComplete(i)) completed->push_back(i);
    }
    return changed;
}

std::optional<QuestReward> QuestBoard::TryClaim(int index) {
    if (index < 0 || index >= Count() || !IsComplete(index) || IsClaimed(index))
        return std::nullopt;
    store[KeysOf(index).claimed] = 1;
    return Item(index).reward;
}

std::optional<QuestReward> QuestBoard::TryClaimBonus() {
    if (!BonusReady()) return std::nullopt;
    store[bonusKey] = 1;
    return schedule.bonus;
}

int QuestBoard::Stored(const std::string& key, int fallback) const {
    const auto found = store.find(key);
    return found == store.end() ? fallback : found->second;
}

void QuestBoard::ClearCounters(const SlotKeys& keys) {
    store.erase(keys.progress);
    store.erase(keys.claimed);
}

void QuestBoard::BeginPeriod(int newPeriod) {
    // The stored ids stay, so a quest picked again for the new period is recognised, and it is
    // this clearing that resets it.
    store[periodKey] = period = newPeriod;
    store.erase(bonusKey);
    for (const SlotKeys& keys : slotKeys) ClearCounters(keys);
}

// A slot's pick can change within a period, when the catalog or the available kinds do. The stored
// hash keeps the new quest from inheriting the old one's counters.
void QuestBoard::PickQuests() {
    active.clear();
    for (int slot = 0; slot < std::ssize(slotKeys); ++slot) {
        const QuestDefinition* quest = schedule.Pick(slot, period, available);
        if (!quest) continue;

        const SlotKeys& keys = slotKeys[slot];
        const auto hash = static_cast<int>(QuestSchedule::StableHash(quest->id));
        if (Stored(keys.id) != hash) {
            store[keys.id] = hash;
            ClearCounters(keys);
        }
        active.push_back({quest, slot});
    }
}

}  // namespace Tarmavion::Progression
