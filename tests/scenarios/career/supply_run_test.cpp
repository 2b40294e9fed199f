/*
 * Plays the parts delivery from taking the job to being paid, and checks the amount, that it is
 * paid once, and that the lent car stays apart from the player's own. The helpers put the player
 * or car in place and let game time run, because the career moves its step on as the game
 * advances. The round trip goes through drive, park, collect, return-car, return and thanks to an
 * empty step, so each action there needs the one before it.
 */
#include "appearance/paint/car_paint_manager.h"
#include "appearance/paint/car_window_tint.h"
#include "scenarios/career/career_test.h"
#include "shell/vehicles/vehicle_roster.h"

namespace Tarmavion::Career {
namespace {

using namespace engine;

class SupplyRun : public CareerTest {
protected:
    // An unknown id fails the test but still has to yield a reference, so the director's own
    // object stands in. ASSERT is no choice here, as it needs a function that returns void. A
    // place that is found must have a checkpoint.
    const Object& Checkpoint(const std::string& id) {
        for (const Ref<CareerLocation>& place : Director().locations) {
            if (place && place->id == id) return *place->Checkpoint();
        }
        ADD_FAILURE() << "No place " << id;
        return Director().Owner();
    }
    // The same key gets the player in and out, so this must start in the car and GetIn on foot.
    void GetOut() {
        game.Press(Key::E);
        game.Advance(1.5);
        ASSERT_TRUE(VehicleAccessController::Instance()->IsOnFoot());
    }
    /// Walks up to a place, as far as the career can tell.
    void WalkTo(const std::string& id) {
        // Puts the player straight on the place, with no walk between. An id that matches no place
        // moves nobody.
        for (const Ref<CareerLocation>& place : Director().locations) {
            if (place && place->id == id) {
                VehicleAccessController::Instance()->StartOnFoot(place->Position(), Quat());
            }
        }
        game.Advance(0.8);
    }
    void GetIn() {
        game.Press(Key::E);
        game.Advance(1.5);
        ASSERT_FALSE(VehicleAccessController::Instance()->IsOnFoot());
    }
};

TEST_F(SupplyRun, PaysForTheRoundTripOnceEvenAfterTheGameIsKilledOnTheWayBack) {
    Enter(ReturningPlayer);
    const std::int64_t before = Coins();
    TapSoon("Driving Jobs");
    TapSoon("Parts delivery");
    const std::string destination = Record().deliveryId;
    ASSERT_FALSE(destination.empty());

    TapSoon("Of course. What do you need?");
    TapSoon("Show me the cars.");
    TapSoon("Take this car");
    ASSERT_NE(Director().LoanVehicle(), nullptr);
    // Taking the car may leave the player on foot or at the wheel. Pressing the key at the wheel
    // would get them out again.
    if (VehicleAccessController::Instance()->IsOnFoot()) GetIn();
    game.Advance(0.5);
    ASSERT_EQ(Record().stepId, "drive");

    ParkAt(Checkpoint(destination));
    ASSERT_EQ(Record().stepId, "park");
    GetOut();
    ASSERT_EQ(Record().stepId, "collect");
    WalkTo(destination);
    TapSoon("Interaction");
    ASSERT_EQ(Record().stepId, "return-car");
    VehicleAccessController::Instance()->StartDriving();
    game.Advance(1.0);
    ASSERT_EQ(Record().stepId, "return");
    const int pay = Record().rewardCoins;

    // Nothing here writes the save first, so the step found after the restart shows that the
    // career saved it on its own.
    game.Kill();
    game.Restart();
    game.Advance(1.5);
    ASSERT_EQ(Record().stepId, "return");
    EXPECT_FALSE(VehicleAccessController::Instance()->IsOnFoot());
    EXPECT_LT(glm::distance(Car()->Owner().Position(), Checkpoint(destination).Position()), 3.0f);

    ParkAt(Checkpoint("garage"));
    GetOut();
    WalkTo("garage");
    TapSoon("Interaction");
    ASSERT_EQ(Record().stepId, "thanks");
    TapSoon("Any time, Misha.");
    EXPECT_EQ(Coins(), before + pay);
    EXPECT_EQ(Record().stepId, "");
    EXPECT_EQ(Record().jobsCompleted, 2);
    EXPECT_EQ(Receipts(), 2);

    // A job already paid must not be settled a second time on entry.
    game.Restart();
    game.Advance(1.5);
    EXPECT_EQ(Coins(), before + pay);
}

// Past the first 500 m, 892 m remain, or 3.57 steps of 250 m; a step begun counts in full, which
// makes four.
TEST_F(SupplyRun, TheTaskPanelShowsThePayForTheDistance) {
    Enter([] {
        ReturningPlayer();
        // The destination is drawn from the count of jobs: this one lands in the old town.
        Prefs().SetString(
            CareerSave::PreferenceKey,
            R"({"introduced":true,"openingCompleted":true,"missionId":"job.supply-run",)"
            R"("stepId":"drive","deliveryId":"supply.old_town","vehicleChoice":0,)"
            R"("jobsCompleted":1})");
    });
    // The parts stand 696 m from the garage: 1392 m there and back, four steps of 250 m past 500.
    EXPECT_EQ(Record().rewardCoins, 9000);
    TapSoon("Driving Jobs");
    EXPECT_THAT(game.Texts(), testing::Contains(testing::HasSubstr("Reward: 9,000")));
}

TEST_F(SupplyRun, TheLentCarComesAsMishaKeepsItAndLeavesThePlayersOwnCarAlone) {
    using QRX::UserData::UserDataService;
    // The player's own car is the first of the roster, the same kind as Misha's hatchback.
    Enter([] {
        ReturningPlayer();
        UserDataService::SetPaintFinish("standard", 0.0f, 1.0f, Colors::Blue, true, "vehicle_0");
        UserDataService::SetTint("vehicle_0", 1.0f);
    });
    // Shows that the blue reached the player's car; without this the later comparisons would prove
    // little.
    ASSERT_EQ(Car()->Owner().GetInChildren<CarPaintManager>()->BodyColor(), Colors::Blue);
    TapSoon("Driving Jobs");
    TapSoon("Parts delivery");
    TapSoon("Of course. What do you need?");
    TapSoon("Show me the cars.");
    // Picks the same kind as the player's car, where a mix-up of the two cars' looks would show.
    TapSoon("A nimble city hatchback");
    TapSoon("Take this car");
    ASSERT_NE(Director().LoanVehicle(), nullptr);

    const Object& hatchback = TarmavionVehicleRoster::TryGet(0)->Prototype();
    auto* paint = Director().LoanVehicle()->GetInChildren<CarPaintManager>();
    auto* tint = Director().LoanVehicle()->GetInChildren<CarWindowTint>();
    ASSERT_TRUE(paint && tint);
    EXPECT_EQ(
        paint->BodyColor(),
        CarPaintManager::ReadColor(hatchback.GetInChildren<CarPaintManager>()->carMaterial.get()));
    EXPECT_EQ(tint->transparency, tint->StockTransparency());

    // Whatever is done to the lent car stays with it.
    paint->SetBaseColor(Colors::Green);
    // Green and 0 differ from the saved blue and 1, so a change that leaked into the player's
    // profile would be seen below.
    tint->SetTransparency(0.0f);
    const auto& own = UserDataService::GetOrCreateVehicleProfile("vehicle_0").cosmetics;
    EXPECT_EQ(own.paintColor.ToEngineColor(), Colors::Blue);
    EXPECT_EQ(UserDataService::TryGetTint("vehicle_0"), 1.0f);
}

}  // namespace
}  // namespace Tarmavion::Career
