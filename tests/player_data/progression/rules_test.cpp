/*
 * Checks the progression rules by themselves, without a world or a saved document: level steps,
 * day and week numbers, the reading and drawing of quest schedules, and the board that follows one
 * period. A board keeps its state in a map of counters owned by the caller. The tests therefore
 * look into that map, alter it directly or hand it to a second board, as after a restart. `Sync`
 * tells a board the current period and is called before any report or claim.
 */
#include <gmock/gmock.h>

#include "engine/core/assets.h"
#include "engine/core/sheet.h"
#include "player_data/progression/rules/player_level_rules.h"
#include "player_data/progression/rules/quest_board.h"
#include "player_data/progression/rules/quest_calendar.h"
#include "player_data/progression/rules/quest_catalog.h"

namespace Tarmavion::Progression {
namespace {

using namespace std::chrono;
using testing::ElementsAre;
using enum QuestKind;

TEST(LevelRules, EachLevelBeginsWhereTheStepsBelowItEnd) {
    using namespace PlayerLevelRules;
    int xp = 0;
    int coins = 0;
    for (int level = 2; level <= MaxLevel; ++level) {
        // `xp` becomes the total at which `level` begins, so one XP less must still give the level
        // below.
        xp += StepXp(level - 1);
        coins += CoinReward(level);
        EXPECT_EQ(LevelFor(xp - 1), level - 1);
        EXPECT_EQ(LevelFor(xp), level);
    }
    // The two sums pin the tables of steps and rewards: changing a single entry shows up here.
    EXPECT_EQ(xp, 95'550);
    EXPECT_EQ(coins, 1'119'000);
    EXPECT_EQ(LevelFor(2'147'483'647), 50);
}

TEST(QuestCalendar, DaysTurnAtMidnightAndWeeksOnMonday) {
    using namespace QuestCalendar;
    const local_days monday(2020y / 1 / 6);
    // One second before the epoch is day -1 and not 0, so the division has to round down and not
    // towards zero.
    EXPECT_EQ(Day(Epoch - 1s), -1);
    EXPECT_EQ(Day(monday + 23h), 5);
    // Week 0 holds the epoch, Wednesday 1 January 2020, and ends on Sunday 5 January. It began on
    // Monday 30 December 2019, so the Sunday before that is in week -1.
    EXPECT_EQ(Week(monday - 1s), 0);
    EXPECT_EQ(Week(monday), 1);
    EXPECT_EQ(Week(local_days(2019y / 12 / 29)), -1);
    // An end is the first moment of the next period, so day 4 and week 0 end at the same midnight.
    EXPECT_TRUE(DayEnd(4) == monday && WeekEnd(0) == monday);
}

std::vector<std::string> QuestsOf(const QuestSchedule& schedule, int period, bool career) {
    // Each call starts from an empty store, so the draw can depend on nothing but the schedule,
    // the period and the career.
    QuestBoard::Store store;
    QuestBoard board(schedule, store,
                     [&](QuestKind kind) { return career || !QuestCatalog::NeedsCareer(kind); });
    board.Sync(period);
    std::vector<std::string> ids;
    for (int i = 0; i < board.Count(); ++i) ids.push_back(board.Item(i).id);
    return ids;
}

TEST(QuestCatalog, EveryDeviceDrawsTheSameQuests) {
    using namespace QuestCatalog;
    // Day 1827 and week 261 both hold 1 January 2025. The ids are written out because a change to
    // the draw would give players other quests for the same date.
    EXPECT_THAT(QuestsOf(Daily(), 1827, true), ElementsAre("d.drive.8km", "d.jumps.5", "d.jobs.2",
                                                           "d.crushstars.3", "d.airdrop.1"));
    EXPECT_THAT(QuestsOf(Weekly(), 261, false),
                ElementsAre("w.drive.40km", "w.crushstars.20", "w.airdrop.6"));
    EXPECT_EQ(QuestsOf(Daily(), 1834, true).back(), "d.sprint.1");
    EXPECT_EQ(QuestsOf(Daily(), 1834, false).back(), "d.challenges.3");
}

TEST(QuestCatalog, AMalformedScheduleIsRefusedNamingItsPlace) {
    // Each text is paired with a word that the error must contain. The third text lacks the `xp`
    // of its bonus and also has an empty slot, and `xp` is named, so the bonus is read before the
    // slots.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"bonus": {"coins": 1, "xp": 1}, "slots": []})", "slots"},
        {R"({"bonus": {"coins": 1, "xp": 1}, "slots": [[]]})", "slots"},
        {R"({"bonus": {"coins": 1}, "slots": [[]]})", "xp"},
        {R"({"bonus": {"coins": 1, "xp": 1}, "slots": [[{"id": "a", "kind": "Flying",
            "target": 1, "coins": 1, "xp": 1}]]})",
         "kind"},
        {R"({"bonus": {"coins": 1, "xp": 1}, "slots": [[{"id": "a", "kind": "Jumps",
            "target": 0, "coins": 1, "xp": 1}]]})",
         "slots"},
        {R"({"bonus": {"coins": 1, "xp": 1}, "slots": [[{"kind": "Jumps"}]]})", "id"},
    };
    for (const auto& [text, place] : cases) {
        try {
            QuestCatalog::ReadSchedule(engine::Sheet::Parse(text, "quests.json"), "daily");
            // Reached when nothing was thrown; the failure is noted and the loop goes on to the
            // next case.
            ADD_FAILURE() << text;
        } catch (const engine::AssetError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(place)) << text;
        }
    }
    const QuestSchedule read = QuestCatalog::ReadSchedule(
        engine::Sheet::Parse(R"({"bonus": {"coins": 5, "xp": -2}, "slots": [[{"id": "j",
            "kind": "Jumps", "target": 3, "coins": 4, "xp": 1}]]})",
                             "quests.json"),
        "daily");
    // A negative reward is read as 0, whereas a target of 0 is refused above.
    EXPECT_EQ(read.bonus.xp, 0);
    EXPECT_EQ(read.slots[0][0].kind, Jumps);
    EXPECT_EQ(read.slots[0][0].target, 3);
}

class Board : public testing::Test {
protected:
    Board() { board.Sync(10); }

    // The schedule and the store have to stay declared before the board, which is built from them.
    const QuestSchedule schedule{
        "daily",
        {700, 70},
        {{{"d.drive.3km", DriveMeters, 3000, 100, 10}}, {{"speed", TopSpeedKmh, 150, 200, 20}}}};
    QuestBoard::Store store;
    QuestBoard board{schedule, store};
};

TEST_F(Board, SumsOrKeepsTheBestAndCompletesOnce) {
    std::vector<int> completed;
    // A speed keeps its best, so 100 after 120 changes nothing and returns false. Metres add up,
    // and 2500 plus the largest int has to stop at the target of 3000 without wrapping round. That
    // completes slot 0 once, and a further metre reports no change.
    board.Report(TopSpeedKmh, 120, &completed);
    EXPECT_FALSE(board.Report(TopSpeedKmh, 100, &completed));
    board.Report(DriveMeters, 2500, &completed);
    board.Report(DriveMeters, 2'147'483'647, &completed);
    EXPECT_FALSE(board.Report(DriveMeters, 1, &completed));

    EXPECT_THAT(completed, ElementsAre(0));
    // The number stored for a quest has to stay the same between builds, since a slot whose stored
    // number differs starts over.
    EXPECT_EQ(store["quests.daily.s0.id"], -1969753498);
    EXPECT_EQ(store["quests.daily.s0.progress"], 3000);
    EXPECT_EQ(board.Progress(1), 120);
}

TEST_F(Board, EachRewardIsClaimedOnceAndOnlyALaterPeriodRenewsIt) {
    board.Report(DriveMeters, 3000);
    // Slot 1 is not complete, and -1 and 2 lie outside the two slots; all three are refused in the
    // same way.
    EXPECT_FALSE(board.TryClaim(-1) || board.TryClaim(1) || board.TryClaim(2));
    EXPECT_FALSE(board.TryClaimBonus());
    board.Report(TopSpeedKmh, 160);
    // Two quests and the bonus, which became due when the second quest was completed.
    EXPECT_EQ(board.ClaimableCount(), 3);
    EXPECT_EQ(board.TryClaim(0).value().coins, 100);
    // The bonus needs the quests completed, not claimed: slot 1 is still unclaimed here.
    EXPECT_EQ(board.TryClaimBonus().value().coins, 700);

    QuestBoard afterRestart(schedule, store);
    // The store remembers period 10, so neither an earlier period nor the same one renews the
    // board. Setting the clock back cannot bring a claimed reward back.
    EXPECT_FALSE(afterRestart.Sync(9) || afterRestart.Sync(10));
    EXPECT_FALSE(afterRestart.TryClaim(0) || afterRestart.TryClaimBonus());
    EXPECT_EQ(afterRestart.ClaimableCount(), 1);

    EXPECT_TRUE(afterRestart.Sync(11));
    EXPECT_EQ(afterRestart.CompletedCount(), 0);
    EXPECT_FALSE(afterRestart.IsClaimed(0) || afterRestart.BonusClaimed());
}

TEST_F(Board, ASlotWhoseQuestChangedStartsOverAlone) {
    board.Report(DriveMeters, 1000);
    board.Report(TopSpeedKmh, 90);
    // Makes the slot look as if it had held another quest. The period stays 10, so what resets
    // slot 0 is this number and not a new day.
    store["quests.daily.s0.id"] = 1;
    board.Sync(10);
    EXPECT_EQ(board.Progress(0), 0);
    EXPECT_EQ(board.Progress(1), 90);
}

}  // namespace
}  // namespace Tarmavion::Progression
