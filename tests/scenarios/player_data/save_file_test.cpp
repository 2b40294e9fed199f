/*
 * Tampers with the preferences database while the game is down and checks that the coins come
 * through the next start. Each test grants coins, quits, edits the file through a connection of
 * its own and restarts. The coin count is the measure of whether the save was read.
 */
#include <gmock/gmock.h>

#include "driver/game_driver.h"
#include "engine/core/database.h"
#include "player_data/user_data_service.h"
#include "player_data/wallet.h"

namespace Tarmavion {
namespace {

using QRX::UserData::UserDataService;
using testing::Contains;
using testing::Not;

// An account without a coins entry counts as 0, so a lost save shows up as a wrong number.
std::int64_t Coins() {
    return QRX::UserData::ValueAt(UserDataService::Current().privateData.currencies, "coins")
        .value_or(0);
}

TEST(SaveFile, AFileThatRefusesSavesIsReplacedAndThePlayerIsToldOnce) {
    support::GameDriver game;
    game.Start();
    TrainingLevelRewards::Grant(700);
    game.Quit();
    // Another program's table under the same name takes no row of the game's.
    engine::Database(game.DataFolder() / "preferences.db")
        .Execute(
            "ALTER TABLE preferences RENAME TO old; "
            "CREATE TABLE preferences (key TEXT PRIMARY KEY, kind, value, owner NOT NULL); "
            "INSERT INTO preferences SELECT *, 1 FROM old; DROP TABLE old");

    // The old rows were copied over and can still be read. Only a new row fails, because it gives
    // no value for the owner column.
    game.Restart();
    EXPECT_EQ(Coins(), 700);
    TrainingLevelRewards::Grant(50);
    game.Advance(0.5);
    EXPECT_THAT(game.Texts(), Contains("Save file replaced"));
    TrainingLevelRewards::Grant(50);
    // Seven seconds are enough for the first notice to go, so one found now would come from the
    // second grant.
    game.Advance(7.0);
    EXPECT_THAT(game.Texts(), Not(Contains("Save file replaced")));

    // Kill gives no orderly exit, so the 700 + 50 + 50 coins must already be in the new file by
    // now.
    game.Kill();
    game.Restart();
    EXPECT_EQ(Coins(), 800);
    game.Advance(0.5);
    EXPECT_THAT(game.Texts(), Not(Contains("Save file replaced")));
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / "preferences.db.unreadable-1"));
}

TEST(SaveFile, ASaveWhoseRowNamesANumbersKindKeepsItsText) {
    support::GameDriver game;
    game.Start();
    TrainingLevelRewards::Grant(700);
    game.Quit();
    // Only the kind is changed; the value stays as it was, so the row's label and its content
    // disagree.
    for (int kind : {0, 1}) {
        const std::string change = "UPDATE preferences SET kind = " + std::to_string(kind) +
                                   " WHERE key = 'QRX.UserData.v1'";
        engine::Database(game.DataFolder() / "preferences.db").Execute(change.c_str());
        game.Restart();
        EXPECT_EQ(Coins(), 700) << kind;
        game.Quit();
    }
}

}  // namespace
}  // namespace Tarmavion
