/*
 * Starts the workshop scene and works its benches through the controls on screen, then checks the
 * car on the stand and the stored player data. Tests that need a picture go under the alias
 * WorkshopDrawing, which gives them their own suite name, and call StartDrawing before touching
 * the controls. The last test restarts the game to show that a colour survives in the save.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "appearance/paint/car_paint_manager.h"
#include "appearance/paint/car_window_tint.h"
#include "appearance/scratches/vehicle_paint_scratches.h"
#include "driver/game_driver.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/slider.h"
#include "player_data/user_data_service.h"
#include "vehicle_sim/car/car_controller.h"

namespace {

using namespace engine;
using namespace Tarmavion;

class Workshop : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one begins with its own start of the
    // scene.
    Workshop() { game.Start({.scene = "Workshop"}); }

    void Shoot(const char* name) {
        // Without the environment variable this does nothing, and the tests still make their
        // checks.
        if (const char* folder = std::getenv("TARMAVION_SHOTS")) {
            game.Screenshot(std::filesystem::path(folder) / name);
        }
    }

    support::GameDriver game;
};

/// The same, drawing with OpenGL, which the sanitizer builds leave out.
using WorkshopDrawing = Workshop;

TEST_F(WorkshopDrawing, TheBenchesTintScratchAndPolishTheCarOnTheStand) {
    game.StartDrawing();
    auto* tint = Scenes::Find<CarWindowTint>();
    ASSERT_TRUE(tint);
    // The drag ends halfway along the slider, hence a transparency near 0.5; the tolerance allows
    // for the handle and the track's ends.
    game.Drag("Tint Slider", {0.1f, 0.5f}, {0.5f, 0.5f});
    EXPECT_NEAR(tint->transparency, 0.5f, 0.05f);
    EXPECT_EQ(game.Read("Tint Percent"), SimpleTintUI::PercentText(tint->transparency));
    EXPECT_NEAR(*QRX::UserData::UserDataService::TryGetTint("workshop_car"), tint->transparency,
                1e-6f);

    for (int i = 0; i < 5; ++i) game.Tap("Scratch");
    game.Frames(2);
    Shoot("workshop.png");
    auto* scratches = Scenes::Find<VehiclePaintScratches>();
    ASSERT_TRUE(scratches);
    EXPECT_TRUE(scratches->Scratched());
    game.Tap("Polish");
    EXPECT_FALSE(scratches->Scratched());
}

/// The name of the wheel model that a tyre of the workshop car shows.
std::string ShownWheel(const Traxvel_CarControllerV3& car) {
    const Object& socket = *car.FrontRightTyreTransform;
    // No child and several children both give an empty name, so a wheel left behind from the
    // previous set fails the comparison as well.
    return socket.ChildCount() == 1 ? socket.Child(0).Name() : "";
}

TEST_F(WorkshopDrawing, WheelSetsComeInTurnSizedAndInTheRimColour) {
    game.StartDrawing();
    const auto* car = Scenes::Find<Traxvel_CarControllerV3>();
    ASSERT_TRUE(car);
    // Four taps over three sets: the fourth comes round to the first again.
    const std::array<const char*, 4> turns{"Mesh Twelve Left", "Rally Six Right",
                                           "Forged Fork Right", "Mesh Twelve Left"};
    std::vector<const Object*> shown;
    for (const char* expected : turns) {
        game.Tap("Next wheel set");
        EXPECT_EQ(ShownWheel(*car), std::string(expected) + "(Clone)");
        // The addresses are kept for comparison, to tell a reused wheel from a new copy of the
        // same model.
        shown.push_back(&car->FrontRightTyreTransform->Child(0));
    }
    EXPECT_EQ(shown[3], shown[0]) << "a parked wheel of the same model serves again";
    // The mirrored set turns its left model about for the right side.
    EXPECT_LT(car->FrontRightTyreTransform->Child(0).LocalScale().x, 0.0f);
    EXPECT_GT(car->FrontLeftTyreTransform->Child(0).LocalScale().x, 0.0f);
    EXPECT_NEAR(car->FrontLeftTyreTransform->Child(0).LocalScale().y, 1.0f, 0.15f);

    game.Tap("Rim Red");
    const Renderer& rim = *car->RearLeftTyreTransform->GetInChildren<Renderer>();
    // The colour is looked for in the second material slot, on a rear wheel, while the checks
    // above looked at the front ones.
    EXPECT_EQ(rim.materials[1]->GetColor("_Color"), Color::Hex(0xC8262B));
    game.Frames(2);
    Shoot("workshop_wheels.png");
}

TEST_F(Workshop, ThePickerBenchPaintsTheBodyAndKeepsItsColourForTheNextVisit) {
    // 33, 66 and CC are 51, 102 and 204 out of 255, which makes 0.2, 0.4 and 0.8.
    game.Fill("Picker Bench/Car/Swatch Row/Hex", "3366CC");
    game.Press(Key::Enter);
    const auto* paint = Scenes::Find<CarPaintManager>();
    EXPECT_EQ(paint->BodyColor(), Color::Hex(0x3366CC));

    // The save keeps colours to two decimals, which this one survives whole.
    game.Restart();
    game.Frames(2);
    // Typed without the hash sign, the colour is read back with it.
    EXPECT_EQ(game.Read("Picker Bench/Car/Swatch Row/Hex"), "#3366CC");
    EXPECT_EQ(Scenes::Find<CarPaintManager>()->BodyColor(), Color::Hex(0x3366CC));
}

}  // namespace
