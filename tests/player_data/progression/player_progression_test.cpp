/*
 * Checks XP, levels, quest rewards and calendar resets through the calls that the game itself
 * uses, starting from a fixed date. Three listeners write into one list, so the order of the
 * different announcements can be compared as well as their content. Balances and some counters are
 * read back from the store, which tells what was really saved from what is merely held in memory.
 */
#include "player_data/progression/player_progression.h"

#include <fmt/format.h>

#include "player_data/user_data_test.h"

namespace Tarmavion::Progression {
namespace {

using namespace std::chrono;
using QRX::UserData::UserDataService;
using testing::ElementsAre;
using Player = PlayerProgression;
using enum QuestKind;

/// On Wednesday 1 January 2025, whose first quests are "d.drive.8km" and "w.drive.40km".
class Progress : public QRX::UserData::UserDataTest {
protected:
    Progress() {
        // Set before anything asks for the boards, whose quests depend on the date.
        clock.SetLocal(local_days(2025y / 1 / 1) + 12h);
        listeners += Player::Changed().Subscribe([this] { notices.push_back("changed"); });
        listeners += Player::QuestCompleted().Subscribe(
            [this](const QuestDefinition& quest) { notices.push_back(quest.id); });
        listeners += Player::LevelReached().Subscribe([this](int level, int coins) {
            notices.push_back(fmt::format("level {} {}", level, coins));
        });
    }

    std::int64_t SavedCoins() { return store->Saved().privateData.currencies["coins"]; }

    std::vector<std::string> notices;
    engine::Subscriptions listeners;
};

TEST_F(Progress, EveryLevelCrossedPaysOnce) {
    // The negative amount is ignored and announces nothing. 375 XP crosses two levels at once, so
    // both are paid before a single `changed`; one more XP crosses none.
    Player::AddXp(-5);
    Player::AddXp(375);
    Player::AddXp(1);
    EXPECT_THAT(notices, ElementsAre("level 2 4000", "level 3 5000", "changed", "changed"));
    EXPECT_EQ(SavedCoins(), 9000);
}

TEST_F(Progress, CountersAtTheirLimitsNeitherWrapNorPay) {
    auto& counters = UserDataService::Current().privateData.progression;
    // XP stands 47 below the largest int, so adding 100 has to stop at that limit. The paid level
    // is already higher than any that can be reached, so no coins are due.
    counters = {{"player.xp", 2'147'483'600}, {"player.level.paid", 2'147'483'647}};
    Player::AddXp(100);
    EXPECT_EQ(Player::Xp(), 2'147'483'647);
    EXPECT_EQ(SavedCoins(), 0);
}

TEST_F(Progress, AFrequentReportWaitsForItsSaveUnlessItCompletesAQuest) {
    // A report of nothing stays silent: the first `changed` below belongs to the 500 metres.
    Player::Record(DriveMeters, 0, 0, false);
    Player::Record(DriveMeters, 500, 5, true);
    EXPECT_EQ(store->writes, 0);
    // This finishes the 8 km and the 40 km quest together, and that forces a save although the
    // last argument lets it wait.
    Player::Record(DriveMeters, 40'000, 0, true);
    EXPECT_EQ(store->writes, 1);
    EXPECT_THAT(notices, ElementsAre("changed", "d.drive.8km", "w.drive.40km", "changed"));
}

TEST_F(Progress, ClaimsAndTheBonusPayOnce) {
    QuestBoard& daily = Player::Daily();
    for (int i = 0; i < daily.Count(); ++i) Player::Record(daily.Item(i).kind, 8000, 0, false);
    for (const bool first : {true, false}) {
        EXPECT_EQ(Player::Claim(daily, 0), first);
        EXPECT_EQ(Player::ClaimBonus(daily), first);
    }
    EXPECT_EQ(Player::Xp(), 120 + 250);
    // The claim pays 6000 and the bonus 7500. The other 4000 is the reward for level 2, which 370
    // XP reaches.
    EXPECT_EQ(SavedCoins(), 6000 + 7500 + 4000);
}

TEST_F(Progress, SundayToMondayStartsANewWeekAndUnclaimedRewardsExpire) {
    // Local and UTC midnight now differ, so a reset taken from UTC would come at the wrong hour.
    clock.utcOffset = 4h;
    Player::Record(DriveMeters, 40'000, 0, false);
    const local_days monday(2025y / 1 / 6);
    clock.SetLocal(monday - 1s);
    // The 40 km finished a daily quest too, but that one expired with Wednesday, which leaves the
    // weekly one.
    EXPECT_EQ(Player::ClaimableCount(), 1);
    EXPECT_TRUE(Player::WeeklyResetsAt() == monday);

    QuestBoard& weekly = Player::Weekly();
    clock.Advance(1.0);
    // The board was fetched before midnight, so the claim itself has to notice that the week has
    // turned.
    EXPECT_FALSE(Player::Claim(weekly, 0));
    EXPECT_EQ(weekly.Progress(0), 0);
    EXPECT_TRUE(Player::WeeklyResetsAt() == monday + days(7));
}

TEST_F(Progress, CareerQuestsAreOfferedOnlyWithTheCareer) {
    // With no career quest on offer the two jobs count towards nothing, but their 60 XP is still
    // paid.
    Player::Record(CareerJobs, 2, 60, false);
    EXPECT_EQ(Player::Daily().Count(), 4);
    EXPECT_EQ(Player::Xp(), 60);
    Player::SetCareerSwitch([] { return true; });
    EXPECT_EQ(Player::Daily().Count(), 5);
    // The quest that has just appeared, `d.jobs.2`, does not count the two jobs done before it was
    // offered.
    EXPECT_EQ(Player::ClaimableCount(), 0);
}

TEST_F(Progress, TheBoardsFollowAReplacedDocument) {
    Player::Record(DriveMeters, 500, 0, false);
    // The import replaces the counters in which the boards keep their progress. The result must be
    // 7, neither 507 nor a 7 added to the counters of the old document.
    ASSERT_TRUE(UserDataService::TryImportCloudJson(R"({"meta":{"saveRevision":99}})"));
    Player::Record(DriveMeters, 7, 0, false);
    EXPECT_EQ(store->Saved().privateData.progression["quests.daily.s0.progress"], 7);
}

}  // namespace
}  // namespace Tarmavion::Progression
