#include "career/record/career_save.h"

#include <gtest/gtest.h>

#include "career/record/career_rewards.h"
#include "player_data/user_data_service.h"
#include "support/world_test.h"

namespace Tarmavion::Career {
namespace {

using QRX::UserData::UserDataService;

class CareerSaveTest : public support::WorldTest {
protected:
    /// A launch: the returning-player test, then the first read.
    CareerProgress& Launch() {
        CareerSave::ResetSession();
        return CareerSave::Read();
    }
};

TEST_F(CareerSaveTest, ANewPlayerStartsWithTheOpeningPausedAndKeepsItAcrossLaunches) {
    CareerProgress& first = Launch();
    EXPECT_TRUE(first.introduced);
    EXPECT_TRUE(first.suspended);
    EXPECT_FALSE(first.openingCompleted);
    // Written at once, so the next launch counts as a returning player's.
    ASSERT_TRUE(preferences.Has(CareerSave::PreferenceKey));

    first.suspended = false;
    first.missionId = "city.first-drive";
    first.stepId = "drive-away";
    CareerSave::Write();
    const CareerProgress& second = Launch();
    EXPECT_TRUE(CareerSave::HadGameSaveAtLaunch());
    EXPECT_TRUE(second.suspended);
    EXPECT_EQ(second.stepId, "drive-away");
}

TEST_F(CareerSaveTest, EarlierSavesOnTheDeviceMakeAReturningPlayer) {
    preferences.SetInt("HasLaunchedBefore", 1);
    const CareerProgress& progress = Launch();
    EXPECT_TRUE(progress.introduced);
    EXPECT_TRUE(progress.openingCompleted);
    EXPECT_FALSE(progress.suspended);
}

TEST_F(CareerSaveTest, ALostRecordCatchesUpWithThePaidReceipts) {
    UserDataService::Current().privateData.progression["career.rewarded-completions.v1"] = 5;
    preferences.SetString(CareerSave::PreferenceKey, "{not json");
    EXPECT_EQ(Launch().jobsCompleted, 5);

    // A record that awaits its pay keeps its own count, so that the pay can still go through.
    preferences.SetString(CareerSave::PreferenceKey,
                          R"({"rewardPending":true,"rewardCoins":8000,"jobsCompleted":1})");
    EXPECT_EQ(Launch().jobsCompleted, 1);
}

}  // namespace
}  // namespace Tarmavion::Career
