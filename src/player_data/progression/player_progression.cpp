/*
 * Turns reports from the game into XP, level rewards and quest progress, all kept as counters in
 * the reward data. The public methods that use the quest boards go through Sync first, which
 * rebuilds them for a new document and moves them to the current day and week. Record feeds both
 * boards, grants XP, saves and then raises the signals; claims take a reward from a board and pay
 * it through the same XP path. The level is computed from XP, and a separate counter remembers the
 * last level paid.
 */
#include "player_data/progression/player_progression.h"

#include <algorithm>
#include <limits>

#include "engine/scene/per_run.h"
#include "engine/scene/time.h"
#include "player_data/progression/rules/player_level_rules.h"
#include "player_data/progression/rules/quest_calendar.h"
#include "player_data/progression/rules/quest_catalog.h"
#include "player_data/user_data_service.h"
#include "player_data/wallet.h"

namespace Tarmavion::Progression {

using namespace engine;
using namespace QRX::UserData;
using Career::CareerSave::RewardData;

namespace {

struct ProgressionState {
    std::function<bool()> careerEnabled;
    // Serves only to recognise the document by its address and is not dereferenced.
    const UserDataPrivateData* boundData = nullptr;
    std::optional<QuestBoard> daily;
    std::optional<QuestBoard> weekly;
    Signal<> changed;
    Signal<const QuestDefinition&> questCompleted;
    Signal<int, int> levelReached;
};

bool Available(QuestKind kind) {
    const std::function<bool()>& careerEnabled = PerRun<ProgressionState>().careerEnabled;
    // A switch that was never set counts as the career being off.
    return !QuestCatalog::NeedsCareer(kind) || (careerEnabled && careerEnabled());
}

std::int64_t Counter(std::string_view key) {
    // A missing or negative counter reads as 0.
    return std::max(ValueAt(RewardData().progression, key).value_or(0), 0);
}

void SetCounter(std::string_view key, std::int64_t value) {
    // Counters are stored as int but added up in 64 bits, so a sum past the int maximum stops
    // there instead of wrapping round.
    RewardData().progression[std::string(key)] =
        static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

void Save(bool deferred) {
    // While the career save is temporary, nothing is written, whether deferred or not.
    if (Career::CareerSave::Temporary()) return;
    if (deferred) {
        UserDataService::SavePrivateProgressSoon();
    } else {
        UserDataService::SavePrivateProgress();
    }
}

/// Binds the boards to the current document and brings them to today.
ProgressionState& Sync() {
    ProgressionState& state = PerRun<ProgressionState>();
    UserDataPrivateData& data = RewardData();
    // A different address means the reward data was replaced, so both boards are rebuilt on the
    // new counters. The comparison has to come before boundData is overwritten.
    const bool wasBound = state.boundData == &data;
    if (!wasBound) {
        state.boundData = &data;
        state.daily.emplace(QuestCatalog::Daily(), data.progression, Available);
        state.weekly.emplace(QuestCatalog::Weekly(), data.progression, Available);
    }

    const LocalTime now = Time::Local();
    const bool newDay = state.daily->Sync(QuestCalendar::Day(now));
    // Kept as a separate statement, since joining the two calls with || would skip the week
    // whenever the day had changed.
    const bool newWeek = state.weekly->Sync(QuestCalendar::Week(now));
    if (newDay || newWeek) {
        Save(true);
        // A first binding stays silent; only a rollover on boards already in use is announced.
        if (wasBound) PlayerProgression::Changed().Raise();
    }
    return state;
}

void PayNewLevels() {
    const auto nextUnpaid = [] {
        // Level 1 is where everyone starts and pays nothing, so without a counter the first level
        // to pay is 2.
        return std::max<std::int64_t>(Counter(PlayerProgression::PaidLevelKey), 1) + 1;
    };
    // Pays skipped levels one by one: going from 0 to 375 XP reaches level 3, so 4,000 coins are
    // credited for level 2 and then 5,000 for level 3.
    while (nextUnpaid() <= PlayerProgression::Level()) {
        const auto level = static_cast<int>(nextUnpaid());
        const int coins =
            TrainingLevelRewards::Credit(RewardData(), PlayerLevelRules::CoinReward(level));
        // Marked as paid before the signal goes out, so a listener that grants more XP cannot have
        // the same level paid twice.
        SetCounter(PlayerProgression::PaidLevelKey, level);
        PlayerProgression::LevelReached().Raise(level, coins);
    }
}

/// Leaves the saving to the caller.
bool GrantXp(int xp) {
    if (xp <= 0) return false;
    SetCounter(PlayerProgression::XpKey, PlayerProgression::Xp() + xp);
    PayNewLevels();
    return true;
}

bool Pay(const std::optional<QuestReward>& reward) {
    if (!reward) return false;
    TrainingLevelRewards::Credit(RewardData(), reward->coins);
    GrantXp(reward->xp);
    // GrantXp does not save, so this one save covers the quest coins, the XP and any level coins.
    Save(false);
    PlayerProgression::Changed().Raise();
    return true;
}

bool ReportTo(QuestBoard& board, QuestKind kind, int amount,
              std::vector<const QuestDefinition*>& completed) {
    std::vector<int> indexes;
    const bool changed = board.Report(kind, amount, &indexes);
    // Indexes mean something only within their own board, so they become definitions before the
    // results of both boards share one list.
    for (const int index : indexes) completed.push_back(&board.Item(index));
    return changed;
}

}  // namespace

Signal<>& PlayerProgression::Changed() {
    return PerRun<ProgressionState>().changed;
}

Signal<const QuestDefinition&>& PlayerProgression::QuestCompleted() {
    return PerRun<ProgressionState>().questCompleted;
}

Signal<int, int>& PlayerProgression::LevelReached() {
    return PerRun<ProgressionState>().levelReached;
}

void PlayerProgression::SetCareerSwitch(std::function<bool()> careerEnabled) {
    PerRun<ProgressionState>().careerEnabled = std::move(careerEnabled);
}

std::int64_t PlayerProgression::Xp() {
    return Counter(XpKey);
}

int PlayerProgression::Level() {
    return PlayerLevelRules::LevelFor(Xp());
}

QuestBoard& PlayerProgression::Daily() {
    return *Sync().daily;
}

QuestBoard& PlayerProgression::Weekly() {
    return *Sync().weekly;
}

int PlayerProgression::ClaimableCount() {
    const ProgressionState& state = Sync();
    return state.daily->ClaimableCount() + state.weekly->ClaimableCount();
}

LocalTime PlayerProgression::DailyResetsAt() {
    return QuestCalendar::DayEnd(Daily().Period());
}

LocalTime PlayerProgression::WeeklyResetsAt() {
    return QuestCalendar::WeekEnd(Weekly().Period());
}

void PlayerProgression::Record(QuestKind kind, int amount, int xp, bool frequent) {
    ProgressionState& state = Sync();
    std::vector<const QuestDefinition*> completed;
    const bool dailyChanged = ReportTo(*state.daily, kind, amount, completed);
    // Both boards must receive the report, so the calls are not combined in one short-circuiting
    // condition.
    const bool weeklyChanged = ReportTo(*state.weekly, kind, amount, completed);
    const bool granted = GrantXp(xp);
    if (!dailyChanged && !weeklyChanged && !granted) return;

    // A completed quest turns even a frequent report into an immediate save. Saving precedes the
    // signals, so listeners run after the save was requested.
    Save(frequent && completed.empty());
    for (const QuestDefinition* quest : completed) QuestCompleted().Raise(*quest);
    Changed().Raise();
}

void PlayerProgression::AddXp(int xp) {
    // Paying a reward of 0 coins reuses the path of claims, so the XP is saved at once and Changed
    // is raised.
    if (xp > 0) Pay(QuestReward(0, xp));
}

bool PlayerProgression::Claim(QuestBoard& board, int index) {
    // Brings the boards to today first, so a claim made just after midnight is judged against the
    // new day.
    Sync();
    return Pay(board.TryClaim(index));
}

bool PlayerProgression::ClaimBonus(QuestBoard& board) {
    Sync();
    return Pay(board.TryClaimBonus());
}

}  // namespace Tarmavion::Progression
