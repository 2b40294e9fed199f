/*
 * Drives the air suspension on the proving ground, first through the panel's arrows and slider and
 * then through direct calls on the pneumatic system. The fixture loads the scene, keeps references
 * to the car and its air system, and lets the body settle before a height is read. Results are
 * checked on the front left wheel collider's travel, on the body's height and on the panel's text.
 * Travel runs from 0.1 at 0% to 0.35 at 100%, so the 40% shown at the start stands for 0.2.
 */
#include <gmock/gmock.h>

#include "driver/game_driver.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/controls/slider.h"
#include "tuning/suspension/air_suspension_panel_controller.h"
#include "tuning/suspension/pneumatic_system.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {
namespace {

using namespace engine;

/// The proving ground's car, with the driving screen.
class AirSuspension : public testing::Test {
protected:
    void Start() {
        game.Start({.scene = "ProvingGround"});
        Scenes::Find<NavigationSurface>()->FinishBake();
        car = Ref(*Scenes::FindObject("Player Car")->Get<Traxvel_CarControllerV3>());
        air = Ref(*car->Owner().Get<PneumaticSystem>());
        game.Advance(1.0);
    }
    float BodyHeight() const { return car->Owner().Position().y; }
    float FrontTravel() const {
        return car->FrontLeftTyreCollider->Owner().Get<WheelCollider>()->suspensionDistance;
    }
    static std::string OnPanel(std::string_view path) {
        return "Air Suspension Panel/" + std::string(path);
    }

    support::GameDriver game;
    Ref<Traxvel_CarControllerV3> car;
    Ref<PneumaticSystem> air;
};

TEST_F(AirSuspension, HoldingTheArrowsLiftsAndLowersTheBodyAndTheSliderSetsAHeight) {
    Start();
    const float rest = BodyHeight();
    game.Tap("Air Suspension");
    EXPECT_TRUE(game.Sees("Air Suspension Panel"));
    game.Frames(2);
    EXPECT_EQ(game.Read(OnPanel("Front/Value")), "40%");

    // Two finger numbers hold both arrows at once, so the axles rise together. One second takes
    // the front travel from 0.2 to 0.3.
    game.Touch(OnPanel("Front/Lift"), 0);
    game.Touch(OnPanel("Rear/Lift"), 1);
    game.Advance(1.0);
    game.Lift(0);
    game.Lift(1);
    EXPECT_NEAR(FrontTravel(), 0.3f, 0.005f);
    game.Advance(1.0);
    EXPECT_NEAR(FrontTravel(), 0.3f, 0.005f);  // it stops when let go
    EXPECT_GT(BodyHeight(), rest + 0.03f);

    game.Touch(OnPanel("Front/Lower"), 0);
    game.Touch(OnPanel("Rear/Lower"), 1);
    // At the speed of the lift, the way down from 0.3 to 0.1 takes two seconds, so the third one
    // checks that the travel stops at its lower end.
    game.Advance(3.0);
    game.Lift(0);
    game.Lift(1);
    game.Advance(1.0);
    EXPECT_NEAR(FrontTravel(), 0.1f, 1e-4f);
    EXPECT_LT(BodyHeight(), rest - 0.03f);

    // Closing and opening again shows where the car now stands.
    game.Tap("Air Suspension");
    game.Tap("Air Suspension");
    game.Frames(2);
    EXPECT_EQ(game.Read(OnPanel("Front/Value")), "0%");

    // Halves go to the even neighbour: 12.5 % shows 12 and 37.5 % shows 38.
    auto& front = *Scenes::FindObject(OnPanel("Front/Height"))->Get<ui::Slider>();
    for (const auto& [value, shown] : {std::pair{0.125f, "12%"}, {0.375f, "38%"}}) {
        front.SetValue(value);
        EXPECT_EQ(game.Read(OnPanel("Front/Value")), shown) << value;
    }

    // Closed under a held arrow, the axle stops where it is.
    game.Touch(OnPanel("Rear/Lift"), 0);
    // The order matters: the arrow is held for two frames, the panel is hidden under the finger,
    // and only then is the finger lifted.
    game.Frames(2);
    Scenes::Find<AirSuspensionPanelController>()->SetPanelVisible(false);
    game.Lift(0);
    EXPECT_FALSE(air->rearUp);
}

TEST_F(AirSuspension, AHeightFollowsItsSliderAndHoldingBothArrowsFallsFromTheTop) {
    Start();
    air->SetFrontHeightNormalized(0.5f);
    EXPECT_NEAR(FrontTravel(), 0.225f, 1e-5f);
    EXPECT_FLOAT_EQ(air->FrontHeightNormalized(), 0.5f);

    // Starting from full height, any fall in a single frame shows that lowering wins when both
    // directions are on.
    air->SetFrontHeightNormalized(1.0f);
    air->SetFrontLift(true);
    air->SetFrontLower(true);
    game.Frames(1);
    EXPECT_LT(FrontTravel(), 0.35f);
    // Setting a height directly also ends both held directions, otherwise the next frames would
    // move the axle away from it.
    air->SetFrontHeightNormalized(0.2f);
    EXPECT_FALSE(air->frontUp || air->frontDown);

    // With no range left between the two ends, the normalized height has to be 0 and not the
    // result of a division by zero.
    air->minSuspensionDistance = air->maxSuspensionDistance;
    EXPECT_EQ(air->FrontHeightNormalized(), 0.0f);
}

}  // namespace
}  // namespace Tarmavion
