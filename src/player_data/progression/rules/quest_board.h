#pragma once

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "player_data/progression/rules/quest_schedule.h"

namespace Tarmavion::Progression {

/// One schedule's quests for the current period, with their state kept in a store of counters.
/// It only marks rewards as claimed; paying them is the caller's work.
class QuestBoard {
public:
    using Store = std::map<std::string, int, std::less<>>;

    static constexpr int NeverSynchronised = std::numeric_limits<int>::min();

    /// The schedule and the store must outlive the board. It is empty until the first `Sync`.
    QuestBoard(const QuestSchedule& schedule, Store& store, QuestAvailability available = {});

    const QuestSchedule& Schedule() const { return schedule; }
    int Period() const { return period; }

    /// The active quests, in slot order; a slot with no available quest is left out.
    int Count() const { return static_cast<int>(active.size()); }
    const QuestDefinition& Item(int index) const { return *active.at(index).quest; }

    /// Between 0 and the quest's target.
    int Progress(int index) const;
    bool IsComplete(int index) const { return Progress(index) >= Item(index).target; }
    bool IsClaimed(int index) const { return Stored(KeysOf(index).claimed) != 0; }

    int CompletedCount() const;
    bool BonusClaimed() const { return Stored(bonusKey) != 0; }
    bool BonusReady() const;
    /// The quests, and the bonus, that wait to be claimed.
    int ClaimableCount() const;

    /// Moves on to `now`, and says whether a new period began. An earlier period changes nothing,
    /// so setting the clock back brings no reward back.
    bool Sync(int now);

    /// Adds progress to the quests of a kind, and says whether any changed.
    /// The indexes of those that it completes are appended to `completed`.
    bool Report(QuestKind kind, int amount, std::vector<int>* completed = nullptr);

    std::optional<QuestReward> TryClaim(int index);
    std::optional<QuestReward> TryClaimBonus();

private:
    struct SlotKeys {
        std::string id;
        std::string progress;
        std::string claimed;
    };

    struct ActiveQuest {
        const QuestDefinition* quest;
        int slot;
    };

    const SlotKeys& KeysOf(int index) const { return slotKeys[active.at(index).slot]; }
    int Stored(const std::string& key, int fallback = 0) const;
    void ClearCounters(const SlotKeys& keys);
    void BeginPeriod(int newPeriod);
    void PickQuests();

    const QuestSchedule& schedule;
    Store& store;
    QuestAvailability available;
    std::string periodKey;
    std::string bonusKey;
    std::vector<SlotKeys> slotKeys;
    std::vector<ActiveQuest> active;
    int period = NeverSynchronised;
};

}  // namespace Tarmavion::Progression
