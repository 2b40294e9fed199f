#include <gtest/gtest.h>

#include "driver/game_driver.h"
#include "engine/scene/scenes.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/sounds/signal_sound_components.h"

using namespace engine;
using namespace Tarmavion;

namespace {

class SpareGearDrawing : public testing::Test {
protected:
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

TEST_F(SpareGearDrawing, TheCarIconIsSavedInTheDataFolder) {
    game.StartDrawing();
    game.Tap("Save Icon");
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / "CarIcons/Car_Icon.png"));
}

}  // namespace
