/*
 * Opens the task panel in the middle of a job and checks what its buttons do to the record and the
 * coins, and that its text follows the language. Running prepares a save in a chosen mission and
 * step, Enter starts the city from it, and the tests then tap and read the result.
 */
#include "localization/ui_localization.h"
#include "scenarios/career/career_test.h"

namespace Tarmavion::Career {
namespace {

using QRX::Localization::QrxUiLocalization;

// One record serves both jobs, as it holds the delivery's place and the taxi's two. Doubled braces
// come out of the format as single ones.
std::function<void()> Running(const char* mission, const char* step) {
    return [mission, step] {
        engine::Prefs().SetString(
            CareerSave::PreferenceKey,
            fmt::format(R"({{"introduced":true,"openingCompleted":true,"missionId":"{}",)"
                        R"("stepId":"{}","deliveryId":"supply.old_town",)"
                        R"("taxiPickupId":"supply.east","taxiDropoffId":"supply.west",)"
                        R"("vehicleChoice":0,"jobsCompleted":2}})",
                        mission, step));
    };
}

TEST_F(CareerTest, ASupplyRunIsPausedAndKeepsItsStep) {
    Enter(Running("job.supply-run", "drive"));
    TapSoon("Driving Jobs");
    EXPECT_FALSE(Shows("Cancel job"));
    TapSoon("Pause job");
    EXPECT_TRUE(Record().suspended);
    EXPECT_EQ(Record().stepId, "drive");
    // Pausing kept the step, so the panel can offer to resume the job.
    TapSoon("Driving Jobs");
    TapSoon("Resume job");
    EXPECT_FALSE(Record().suspended);
}

TEST_F(CareerTest, ATaxiTripIsCancelledWithoutPay) {
    Enter(Running("job.taxi", "dropoff"));
    const std::int64_t before = Coins();
    TapSoon("Driving Jobs");
    TapSoon("Cancel job");
    EXPECT_FALSE(Record().suspended);
    EXPECT_EQ(Record().stepId, "");
    EXPECT_EQ(Coins(), before);
}

TEST_F(CareerTest, AnOpenTaskPanelFollowsTheLanguage) {
    Enter(Running("job.supply-run", "drive"));
    TapSoon("Driving Jobs");
    EXPECT_TRUE(Shows("JOBS"));
    // The panel stays open here, so its labels must change in place.
    QrxUiLocalization::SetLanguage("Russian");
    game.Advance(0.3);
    EXPECT_TRUE(Shows("ЗАДАНИЯ"));
    EXPECT_TRUE(Shows("Отложить задание"));
    EXPECT_THAT(game.Texts(), testing::Contains(testing::HasSubstr("Награда: 9,000")));
}

}  // namespace
}  // namespace Tarmavion::Career
