/*
 * Tests how the career record is written as JSON and read back. LoadProgress takes the text and
 * whether the player has played before; text it cannot use gives the fresh record for that kind of
 * player, and usable text is repaired where needed. Damaged text also logs a message, while an
 * empty record or another version passes without one.
 */
#include "career/rules/career_progress.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace Tarmavion::Career {
namespace {

TEST(CareerProgress, RoundTripsEveryMemberInOrder) {
    CareerProgress saved;
    saved.introduced = true;
    saved.missionId = "job.supply-run";
    saved.stepId = "return";
    saved.dialogueNode = "ask";
    saved.vehicleChoice = 2;
    saved.deliveryId = "supply.docks";
    saved.jobsCompleted = 7;
    saved.rewardCoins = 8000;
    // Pending pay matters for the comparison below: an unfinished opening without it would be
    // loaded as suspended and differ from what was saved.
    saved.rewardPending = true;
    saved.parkingDistance = 212.5f;
    saved.parkingHits = 3;
    const std::string text = WriteProgress(saved);
    // Position 1 is right after the opening brace, so the version is the first member.
    EXPECT_EQ(text.find("\"version\""), 1u);
    EXPECT_LT(text.find("\"parkingSeconds\""), text.find("\"parkingImpact\""));
    EXPECT_EQ(LoadProgress(text, true), saved);
}

TEST(CareerProgress, FreshRecordsDependOnWhetherThePlayerIsNew) {
    const CareerProgress newPlayer = LoadProgress("", false);
    EXPECT_TRUE(newPlayer.introduced);
    EXPECT_TRUE(newPlayer.suspended);
    EXPECT_FALSE(newPlayer.openingCompleted);

    const CareerProgress returning = LoadProgress("", true);
    EXPECT_TRUE(returning.introduced);
    EXPECT_FALSE(returning.suspended);
    EXPECT_TRUE(returning.openingCompleted);
}

TEST(CareerProgress, DamagedOrForeignRecordsStartAfresh) {
    // In turn: cut-off JSON, an array in place of an object, text for a number, a number for a
    // flag, and a number too large for its member. One bad member discards the whole record.
    for (const char* text : {"{", "[1,2]", R"({"jobsCompleted":"many"})", R"({"suspended":1})",
                             R"({"jobsCompleted":1e12})"}) {
        EXPECT_EQ(LoadProgress(text, true), LoadProgress("", true)) << text;
    }
    EXPECT_TRUE(support::Logged("Career save could not be read; starting a fresh career."));
}

TEST(CareerProgress, OtherVersionsAndEmptyRecordsStartAfreshQuietly) {
    // The 4 jobs are dropped with the rest, since a record of another version is not read in part.
    EXPECT_EQ(LoadProgress(R"({"version":2,"jobsCompleted":4})", true), LoadProgress("", true));
    EXPECT_EQ(LoadProgress("null", false), LoadProgress("", false));
    EXPECT_FALSE(support::Logged("Career save"));
}

TEST(CareerProgress, LoadingRepairsWhatItKeeps) {
    // A negative count becomes 0, and a null string below becomes an empty one, while the record
    // around them is kept.
    EXPECT_EQ(LoadProgress(R"({"jobsCompleted":-5,"openingCompleted":true})", true).jobsCompleted,
              0);
    const CareerProgress nulls =
        LoadProgress(R"({"missionId":null,"openingCompleted":true})", true);
    EXPECT_EQ(nulls.missionId, "");

    // An opening neither finished nor awaiting pay waits to be resumed.
    const CareerProgress unfinished =
        LoadProgress(R"({"missionId":"city.first-drive","stepId":"drive"})", true);
    EXPECT_TRUE(unfinished.introduced);
    EXPECT_TRUE(unfinished.suspended);
    EXPECT_EQ(unfinished.stepId, "drive");
    // Pay that is still due keeps the career running, so that it can be handed over.
    EXPECT_FALSE(LoadProgress(R"({"rewardPending":true})", true).suspended);
}

}  // namespace
}  // namespace Tarmavion::Career
