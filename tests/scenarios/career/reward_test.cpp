#include "scenarios/career/career_test.h"

namespace Tarmavion::Career {
namespace {

using namespace engine;
using QRX::UserData::UserDataService;

/// A device whose career record and receipt counter are these, as found at launch.
std::function<void()> Device(std::string record, int receipts) {
    return [record = std::move(record), receipts] {
        Prefs().SetString(CareerSave::PreferenceKey, record);
        UserDataService::Current().privateData.progression[std::string(CareerRewards::ReceiptKey)] =
            receipts;
        UserDataService::SavePrivateProgress();
        CareerSave::ResetSession();
    };
}

constexpr const char* PendingSupplyRun =
    R"({"introduced":true,"openingCompleted":true,"missionId":"job.supply-run",)"
    R"("rewardPending":true,"rewardCoins":8000,"jobsCompleted":1})";

TEST_F(CareerTest, APendingPayIsSettledOnEntryUnlessItsReceiptIsThere) {
    struct Case {
        int receipts;
        int paid;
    };
    for (const Case c : {Case{1, 8000}, Case{2, 0}}) {
        support::GameDriver device;
        device.Start({.scene = SceneNames::City, .prepare = Device(PendingSupplyRun, c.receipts)});
        device.Advance(1.5);
        EXPECT_EQ(Coins(), c.paid) << "receipt counter " << c.receipts;
        EXPECT_FALSE(Record().rewardPending);
        EXPECT_EQ(Record().stepId, "");
        EXPECT_EQ(Record().jobsCompleted, 2);
        EXPECT_EQ(Receipts(), 2);
    }
}

TEST_F(CareerTest, ALostRecordStillLetsTheNextJobPay) {
    Enter(Device("{\"jobsCompleted\":", 5));
    EXPECT_EQ(Record().jobsCompleted, 5);
    EXPECT_TRUE(Record().openingCompleted);

    // The next job is done, and the game goes before it could pay.
    Record().missionId = "job.supply-run";
    Record().rewardPending = true;
    Record().rewardCoins = 8000;
    CareerSave::Write();
    game.Kill();
    game.Restart();
    game.Advance(1.5);
    EXPECT_EQ(Coins(), 8000);
    EXPECT_EQ(Receipts(), 6);
}

}  // namespace
}  // namespace Tarmavion::Career

namespace Tarmavion::Career {
namespace {

TEST_F(CareerTest, AJobThisVersionDoesNotKnowIsDroppedAndTheCareerRests) {
    Enter([] {
        engine::Prefs().SetString(
            CareerSave::PreferenceKey,
            R"({"introduced":true,"openingCompleted":true,"missionId":"job.removed",)"
            R"("stepId":"somewhere","jobsCompleted":3})");
    });
    EXPECT_EQ(Record().stepId, "");
    EXPECT_FALSE(Record().suspended);
    EXPECT_TRUE(support::Logged("cannot run"));
    // The career had kept the first spawn for that job: the player stands by the car at the
    // garage.
    ASSERT_TRUE(VehicleAccessController::Instance()->IsOnFoot());
    ASSERT_NE(Car(), nullptr);
    game.Tap("Jobs");
    game.Advance(0.3);
    EXPECT_TRUE(Shows("Parts delivery"));
}

}  // namespace
}  // namespace Tarmavion::Career
