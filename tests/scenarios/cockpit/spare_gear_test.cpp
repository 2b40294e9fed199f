/*
 * Starts the ProvingGround scene, turns to the page with the save icon and checks the props there
 * through simulated keys, taps, tilt and touch. The fixture starts the game anew for each test,
 * which then lets some game time pass before reading the state that its input should have changed.
 */
#include <gtest/gtest.h>

#include "driver/game_driver.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/driver/driver_pose_controller.h"
#include "vehicle_views/props/cockpit_props.h"
#include "vehicle_views/sounds/signal_sound_components.h"

using namespace engine;
using namespace Tarmavion;

namespace {

class SpareGearDrawing : public testing::Test {
protected:
    // The paging loop also ends on a recorded failure; otherwise a page that never turns up would
    // keep it tapping forever.
    void SetUp() override {
        game.Start({.scene = "ProvingGround"});
        game.Advance(1.5);
        while (!game.Sees("Save Icon") && !HasFailure()) game.Tap("Next Page");
    }

    support::GameDriver game;
};

TEST_F(SpareGearDrawing, TheGaugesReadThePlayersCarAndTheSirenObeysItsKeys) {
    const auto& car = *TarmavionVehicleRuntime::ActiveVehicle();
    game.HoldFor(Key::W, 3.0);
    // Gauges stuck at zero would pass the 1.5 tolerance on a standing car, so real speed is
    // required first.
    ASSERT_GT(car.speed, 10.0f);
    for (const char* gauge : {"Whole Speed", "Rounded Speed"}) {
        EXPECT_NEAR(std::stof(game.Read(gauge)), car.speed, 1.5f);
    }

    const AudioSource& siren = *car.Owner().Get<SirenController>()->audioSource;
    game.Press(Key::Digit1);
    EXPECT_TRUE(siren.IsPlaying());
    game.Press(Key::Digit5);
    EXPECT_FALSE(siren.IsPlaying());
}

TEST_F(SpareGearDrawing, EveryInputModeFeedsItsDummyWhoSitsStraightAfterFullLock) {
    using enum DriveAvatarInputType;
    const auto dummies = Scenes::FindAll<DriverPoseController>();
    ASSERT_EQ(dummies.size(), 5u);
    // The angle is taken from the unrotated pose, so a lean to either side counts as positive.
    const auto lean = [](const auto* dummy) {
        return Angle(dummy->Owner().LocalRotation(), Quat());
    };

    game.HoldFor(Key::A, 3.0);
    for (const DriverPoseController* dummy : dummies) {
        const auto mode = dummy->vehicleAvatarSettings->vehicleAvatarInputType;
        SCOPED_TRACE(static_cast<int>(mode));
        // The expected values depend on the mode: an AxisAdapter dummy leans 6 degrees and stays
        // in gear 0, while an AxisGearAdapter one sits upright in gear 1.
        EXPECT_NEAR(lean(dummy), mode == AxisGearAdapter ? 0.0f : 6.0f, 0.5f);
        EXPECT_EQ(dummy->vehicleCurrentGear, mode == AxisAdapter || mode == Custom ? 0 : 1);
    }
    game.Advance(4.0);
    for (const DriverPoseController* dummy : dummies) EXPECT_LT(lean(dummy), 0.1f);
}

TEST_F(SpareGearDrawing, TheCarIconIsSavedInTheDataFolderWithoutItsBackdrop) {
    game.StartDrawing();
    game.Tap("Save Icon");
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / "CarIcons/Car_Icon.png"));
    const TexturePtr icon = Texture::Load(game.DataFolder() / "CarIcons/Car_Icon.png");
    ASSERT_TRUE(icon);
    // A backdrop would fill the corner, so it must be fully transparent there; the opaque centre
    // rules out an empty picture.
    EXPECT_EQ(icon->GetPixel(0, 0).a, 0.0f);
    EXPECT_EQ(icon->GetPixel(icon->Width() / 2, icon->Height() / 2).a, 1.0f);
}

TEST_F(SpareGearDrawing, TheSpareSteeringWheelLeansWithTheDeviceUnlessAFingerIsDown) {
    const auto& wheel = *Scenes::Find<MobileSteeringWheel>();
    const Object& model = *wheel.Owner().Find("SteeringWheel");
    // Gives a signed turn, so an Euler angle of 330 reads as -30.
    const auto turn = [&] { return DeltaAngle(0.0f, model.LocalEulerAngles().z); };
    InputFeed::SetTilt({0.5f, -0.85f, 0.0f});
    game.Advance(2.0);
    EXPECT_NEAR(turn(), 0.5f * wheel.maxSteeringAngle, 0.5f);

    // The tilt is left as it was, so the return to zero is the finger's doing.
    InputFeed::PlaceFinger(0, Vec2(Screen::Size()) / 2.0f);
    game.Advance(2.0);
    EXPECT_NEAR(turn(), 0.0f, 0.5f);
}

}  // namespace
