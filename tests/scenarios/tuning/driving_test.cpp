/*
 * Compares a stock car with a fully upgraded one on the same ground, then puts the upgraded car
 * through a lane change at speed. Upgrades reach the car only through the save: they are written
 * to the first roster slot, and a second start of the scene spawns a car that has them. Stock
 * values therefore have to be read before that second start, which also points the car reference
 * at the new car.
 */
#include <gmock/gmock.h>

#include "content/cars/plain_car.h"
#include "content/dev/proving_ground/proving_ground.h"
#include "driver/game_driver.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/resources.h"
#include "player_data/user_data_service.h"
#include "shell/vehicles/vehicle_roster.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/traxvel.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {
namespace {

using namespace engine;
using Save = QRX::UserData::UserDataService;

/// The proving ground, whose car is also first in the roster, so that it gets the stages saved
/// for that slot whenever it spawns.
class UpgradedDriving : public testing::Test {
protected:
    static constexpr int Racing = 1;

    void Start() {
        game.Start({.scene = "ProvingGround", .prepare = [] {
                        using Asset = TarmavionVehicleRosterAsset;
                        auto roster = std::make_shared<Asset>();
                        roster->vehicles.push_back(MakeTemplate(
                            "Player Car", [](Object& root) { Content::BuildPlainCar(root); }));
                        // The lambda holds its own shared pointer, so the roster outlives this
                        // setup function.
                        Resources::Add<Asset>(Asset::ResourcePath, [roster] { return roster; });
                    }});
        Scenes::Find<NavigationSurface>()->FinishBake();
        Traxvel::SetBehavior(Racing);
        car = Ref(*Scenes::FindObject("Player Car")->Get<Traxvel_CarControllerV3>());
        game.Advance(0.5);
    }

    static void UpgradeEverything() {
        auto& upgrades = Save::GetOrCreateVehicleProfile("vehicle_0").tuning.upgrades;
        upgrades.owned.fill(5);
        upgrades.installed.fill(5);
        Save::SavePrivateProgress();
    }

    /// Seconds from rest to 100 km/h, flat out.
    double ToHundred() {
        // W is still held on return, so the car goes on accelerating afterwards; the lane change
        // relies on this to reach 120 km/h. The check is an EXPECT because a fatal ASSERT can't be
        // used in a function that returns a value.
        const double from = game.clock.RealSeconds();
        game.Hold(Key::W);
        EXPECT_TRUE(game.AdvanceUntil([&] { return car->speed >= 100.0f; }, 60.0));
        return game.clock.RealSeconds() - from;
    }

    // The angle between where the car moves and where it points, both flattened to the ground. Its
    // sign tells the side, so callers after the size must take the absolute value.
    float SlideAngle() const {
        return SignedAngle(Flat(car->Rigid().Velocity()), Flat(car->Owner().Forward()), Axis::Up);
    }
    // Measured from the vertical, so pitch counts as well as roll, and it is never negative.
    float Lean() const { return Angle(car->Owner().Up(), Axis::Up); }

    support::GameDriver game;
    Ref<Traxvel_CarControllerV3> car;
};

TEST_F(UpgradedDriving, AFullyUpgradedCarIsQuickerToAHundredAndStillChangesLaneAtSpeed) {
    Start();
    const float stockTorque = car->maxEngineTorque;
    const double stock = ToHundred();
    UpgradeEverything();

    // The save is already upgraded here, but the car on the ground was spawned before that and
    // still has its stock spring and grip.
    const float stockSpring = car->RearLeftTyreCollider->WheelCollider().suspensionSpring.spring;
    const float stockGrip = car->RearLeftTyreCollider->sidewaysGrip;
    Start();
    EXPECT_FLOAT_EQ(car->maxEngineTorque, stockTorque * 1.95f);
    EXPECT_FLOAT_EQ(car->RearLeftTyreCollider->WheelCollider().suspensionSpring.spring,
                    stockSpring * 1.175f);
    EXPECT_FLOAT_EQ(car->RearLeftTyreCollider->sidewaysGrip, stockGrip * 1.225f);
    const double upgraded = ToHundred();
    // A stock time of 10 s, for example, asks for less than 8.5 s.
    EXPECT_LT(upgraded, 0.85 * stock) << stock << " s stock";

    // Right, left and straight on again, flat out from 120 km/h.
    ASSERT_TRUE(game.AdvanceUntil([&] { return car->speed >= 120.0f; }, 30.0));
    const float x = car->Owner().Position().x;
    float slide = 0.0f, lean = 0.0f;
    // Keeps the worst slide and lean of the whole manoeuvre by sampling after each step, at 60
    // frames a second: 0.7 s is 42 frames and 2.5 s is 150.
    const auto watch = [&](double seconds) {
        for (int frame = 0; frame < RoundToInt(seconds * 60.0); ++frame) {
            game.Frames();
            slide = std::max(slide, std::abs(SlideAngle()));
            lean = std::max(lean, Lean());
        }
    };
    for (const Key key : {Key::D, Key::A}) {
        game.Hold(key);
        watch(0.7);
        game.Release(key);
    }
    // No steering key is held now, so the car has to settle by itself while the peaks are still
    // recorded.
    watch(2.5);
    EXPECT_LT(slide, 8.0f);
    EXPECT_LT(lean, 8.0f);
    EXPECT_GT(car->Owner().Position().x - x, 3.5f);
    // The difference is taken around the circle, so a heading of 358 degrees counts as 2 away from
    // straight and passes.
    EXPECT_NEAR(DeltaAngle(0.0f, car->Owner().EulerAngles().y), 0.0f, 3.0f);
}

}  // namespace
}  // namespace Tarmavion
